// CounterThread.cpp : implementation file
//

#include "stdafx.h"
#include "Threads.h"
#include "CounterThread.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
// The old definition is removed first because DEBUG_NEW refers to THIS_FILE, which then means this
// one shared copy of the name.
static char THIS_FILE[] = __FILE__;
#endif

// Windows picks the number at run time and returns the same one for the same string, so it cannot
// be a constant like WM_COUNTER_ADD.
const UINT g_nReportMessage = ::RegisterWindowMessage(_T("Threads.CounterReport"));

/////////////////////////////////////////////////////////////////////////////
// CCounterThread

IMPLEMENT_DYNCREATE(CCounterThread, CWinThread)

CCounterThread::CCounterThread()
{
	m_hWndNotify = NULL;
	m_nTotal = 0;
}

CCounterThread::~CCounterThread()
{
}

BOOL CCounterThread::InitInstance()
{
	// TRUE starts the message loop; the base version returns FALSE, which would end the thread at
	// once.
	return TRUE;
}

int CCounterThread::ExitInstance()
{
	return CWinThread::ExitInstance();
}

int CCounterThread::GetTotal()
{
	// Waits without a time limit; the lock is released on return, after the total has been read.
	CSingleLock lock(&m_mutex, TRUE);
	return m_nTotal;
}

BEGIN_MESSAGE_MAP(CCounterThread, CWinThread)
	//{{AFX_MSG_MAP(CCounterThread)
	ON_THREAD_MESSAGE(WM_COUNTER_ADD, OnAdd)
	ON_REGISTERED_THREAD_MESSAGE(g_nReportMessage, OnReport)
	//}}AFX_MSG_MAP
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CCounterThread message handlers

void CCounterThread::OnAdd(WPARAM wParam, LPARAM /*lParam*/)
{
	int nTotal;
	{
		CSingleLock lock(&m_mutex, TRUE);
		// The copy is taken under the lock, so the message posted after the block carries the
		// total of this very addition.
		nTotal = m_nTotal += (int)wParam;
	}
	::PostMessage(m_hWndNotify, WM_COUNTER_TOTAL, nTotal, 0);
}

void CCounterThread::OnReport(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
	BOOL bOwnThread = AfxGetThread() == this && ::GetCurrentThreadId() == m_nThreadID;
	::PostMessage(m_hWndNotify, WM_COUNTER_REPORT, bOwnThread, GetThreadPriority());
}
