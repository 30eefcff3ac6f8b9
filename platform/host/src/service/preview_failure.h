// Whether the preview service is made to fail (hostsim::setPreviewFailing), kept with the
// service object's other state.
#pragma once

namespace hostsim::detail {

bool previewFailing();

}  // namespace hostsim::detail
