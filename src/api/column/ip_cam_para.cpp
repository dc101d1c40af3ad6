// The seven IP-camera values.
#include "api/column/ip_cam_para.h"

namespace lp {

// PLACEHOLDER: the IP-camera setter is not built yet; stores and writes nothing.
uint32_t SetIPCamPara(uint32_t /*c1*/, uint32_t /*c2*/, uint32_t /*c3*/, uint32_t /*c4*/,
                      uint32_t /*c5*/, uint32_t /*c6*/, uint32_t /*c7*/) {
  return 0;
}

// PLACEHOLDER: the IP-camera getter is not built yet; writes nothing.
uint32_t GetIPCamPara(uint32_t* /*c1*/, uint32_t* /*c2*/, uint32_t* /*c3*/, uint32_t* /*c4*/,
                      uint32_t* /*c5*/, uint32_t* /*c6*/, uint32_t* /*c7*/) {
  return 0;
}

}  // namespace lp
