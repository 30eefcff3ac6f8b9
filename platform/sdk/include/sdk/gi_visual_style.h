// The kinds of visual style a viewport can be shown in.
#pragma once

class OdGiVisualStyle {
  public:
    // Values outside the named ones (7, 10 to 22) are the looks that have no standard style.
    enum Type {
        kFlat = 0,
        kFlatWithEdges = 1,
        kGouraud = 2,
        kGouraudWithEdges = 3,
        k2DWireframe = 4,
        k3DWireframe = 5,
        kHidden = 6,
        kBasic = 7,
        kRealistic = 8,
        kConceptual = 9,
        kCustom = 10,
        kShadesOfGray = 23,
        kSketchy = 24,
        kXRay = 25,
        kShadedWithEdges = 26,
        kShaded = 27
    };
};
