// ZuSkinMgr: the skin manager; owns the current skin and the registered windows
// that follow it.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API ZuSkinMgr {
public:
    ZuSkinMgr();
    virtual ~ZuSkinMgr();
};

extern ORVALE_DATA ZuSkinMgr g_skinMgr;
extern ORVALE_DATA ZuSkinMgr* g_pSkinMgr;
