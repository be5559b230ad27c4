// Orvale71U.dll for hosts: every exported header, and the one-time initialisation.
#pragma once

#include "OrvaleDefs.h"
#include "ZuAppPref.h"
#include "ZuSkinMgr.h"
#include "ZuLanguage.h"
#include "GlobalHelper.h"
#include "ZuDialogApp.h"
#include "INIFile.h"
#include "ZuSkinInfo.h"
#include "ZuSkinItem.h"
#include "ZuMemDC.h"
#include "OrvaleMessages.h"
#include "ZuButton.h"
#include "ZuCheckBox.h"
#include "MenuWindow.h"
#include "ZuMenuBar.h"
#include "ZuSysMenu.h"
#include "ZuTitleBar.h"
#include "ZuSkinDialog.h"
#include "ZuRedirect.h"
#include "ZuCpuInfoEx.h"
#include "ZuIdleTime.h"
#include "ZuWave.h"
#include "ZuUpdateCheck.h"

// Stores the three service objects (pass &g_pref, &g_skinMgr, &g_language) and
// starts the update library. Returns 1.
extern "C++" ORVALE_API int InitOrvale(ZuAppPref* pref, ZuSkinMgr* skinMgr, ZuLanguage* language);

// Seam: the update library's file name, loaded from the library's own folder.
extern ORVALE_DATA const wchar_t* g_pszUpdateLibrary;
