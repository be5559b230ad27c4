// The skin manager.
#include "ZuSkinMgr.h"

ZuSkinMgr::ZuSkinMgr() {}
ZuSkinMgr::~ZuSkinMgr() {}
