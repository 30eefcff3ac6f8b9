// The object as a T when it is one (of T's class or a class derived from it), else null.
#pragma once

#include <sdk/rx_object.h>

namespace geometry::detail {

template <class T>
const T* kindOf(const OdRxObject* object) {
    return object && object->isKindOf(T::desc()) ? static_cast<const T*>(object) : nullptr;
}

template <class T>
T* kindOf(OdRxObject* object) {
    return object && object->isKindOf(T::desc()) ? static_cast<T*>(object) : nullptr;
}

}  // namespace geometry::detail
