// Organizer.h : main header file for the PROJECT_NAME application
//

#pragma once

#ifndef __AFXWIN_H__
	#error "include 'stdafx.h' before including this file for PCH"
#endif

#include "resource.h"		// main symbols


// COrganizerApp:
// See Organizer.cpp for the implementation of this class
//

class COrganizerApp : public CWinApp
{
public:
	COrganizerApp();

// Overrides
	public:
	virtual BOOL InitInstance();

// Implementation

	DECLARE_MESSAGE_MAP()
};

extern COrganizerApp theApp;
