/*
 * Defines the shared tolerance object with both limits at 1e-10.
 */
#include <sdk/ge/tol.h>

OdGeTol OdGeContext::gTol(1.e-10, 1.e-10);
