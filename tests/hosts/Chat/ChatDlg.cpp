// ChatDlg.cpp : implementation file
//

#include "stdafx.h"
#include "Chat.h"
#include "ChatDlg.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#undef THIS_FILE
static char THIS_FILE[] = __FILE__;
#endif

/////////////////////////////////////////////////////////////////////////////
// CChatDlg dialog

CChatDlg::CChatDlg(CWnd* pParent /*=NULL*/)
	: CDialog(CChatDlg::IDD, pParent)
{
	//{{AFX_DATA_INIT(CChatDlg)
	m_nPort = 0;
	m_strMessage = _T("");
	//}}AFX_DATA_INIT
	m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
	m_pListening = NULL;
	m_pClient = NULL;
	m_pServerSide = NULL;
	m_nServerPort = 0;
}

// Deleting a socket object also closes its handle, and the pointers that are NULL need no test.
CChatDlg::~CChatDlg()
{
	delete m_pClient;
	delete m_pServerSide;
	delete m_pListening;
}

void CChatDlg::DoDataExchange(CDataExchange* pDX)
{
	CDialog::DoDataExchange(pDX);
	//{{AFX_DATA_MAP(CChatDlg)
	DDX_Text(pDX, IDC_PORT, m_nPort);
	// Must directly follow the DDX_Text of the port, because a failed check returns the focus to
	// the control exchanged last.
	DDV_MinMaxUInt(pDX, m_nPort, 0, 65535);
	DDX_Text(pDX, IDC_MESSAGE, m_strMessage);
	//}}AFX_DATA_MAP
}

BEGIN_MESSAGE_MAP(CChatDlg, CDialog)
	//{{AFX_MSG_MAP(CChatDlg)
	ON_BN_CLICKED(IDC_LISTEN, OnListen)
	ON_BN_CLICKED(IDC_CONNECT, OnConnect)
	ON_BN_CLICKED(IDC_SEND, OnSend)
	ON_BN_CLICKED(IDC_DISCONNECT, OnDisconnect)
	//}}AFX_MSG_MAP
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CChatDlg message handlers

BOOL CChatDlg::OnInitDialog()
{
	CDialog::OnInitDialog();

	SetIcon(m_hIcon, TRUE);			// Set big icon
	SetIcon(m_hIcon, FALSE);		// Set small icon

	return TRUE;  // return TRUE  unless you set the focus to a control
}

void CChatDlg::ShowSocketError(LPCTSTR lpszWhat)
{
	CString strError;
	strError.Format(IDS_SOCKET_ERROR, lpszWhat, CAsyncSocket::GetLastError());
	SetDlgItemText(IDC_STATUS, strError);
}

void CChatDlg::OnListen()
{
	// One listener lasts for the life of the dialog: once m_pListening is set, further clicks do
	// nothing. A port that fails validation also stops here.
	if (!UpdateData(TRUE) || m_pListening != NULL)
		return;

	m_pListening = new CListeningSocket(this);
	if (!m_pListening->Create(m_nPort, SOCK_STREAM, _T("127.0.0.1")) || !m_pListening->Listen())
	{
		// Report before the delete, since closing the socket may change the last error that
		// ShowSocketError reads. Resetting the pointer afterwards lets the user try again.
		ShowSocketError(_T("Listen"));
		delete m_pListening;
		m_pListening = NULL;
		return;
	}

	// Port 0 lets the system choose one; ask it which.
	CString strAddress;
	// OnConnect uses this port and not m_nPort: with 0 typed in, m_nPort stays 0 while
	// m_nServerPort gets the number really bound.
	m_pListening->GetSockName(strAddress, m_nServerPort);
	CString strStatus;
	strStatus.Format(IDS_LISTENING, (LPCTSTR)strAddress);
	SetDlgItemText(IDC_STATUS, strStatus);
}

void CChatDlg::OnConnect()
{
	// m_nServerPort is only known once OnListen has succeeded, and a second client would overwrite
	// the first pointer.
	if (m_pListening == NULL || m_pClient != NULL)
		return;

	// Stored before Connect pumps messages, so a second click on Connect during the wait is turned
	// away by the test above.
	m_pClient = new CClientSocket(this, FALSE);
	// CSocket::Connect waits for the connection, pumping messages meanwhile.
	if (!m_pClient->Create() || !m_pClient->Connect(_T("127.0.0.1"), m_nServerPort))
	{
		ShowSocketError(_T("Connect"));
		delete m_pClient;
		m_pClient = NULL;
		return;
	}
	CString strStatus;
	strStatus.LoadString(IDS_CONNECTED);
	SetDlgItemText(IDC_STATUS, strStatus);
}

void CChatDlg::ProcessPendingAccept()
{
	// Accept needs a socket object on which Create has not been called; it attaches the new
	// connection to it.
	CClientSocket* pSocket = new CClientSocket(this, TRUE);
	if (!m_pListening->Accept(*pSocket))
	{
		delete pSocket;
		return;
	}
	// Only one accepted connection is kept, and a new one replaces it. The old one goes only after
	// Accept succeeds, so a failed Accept leaves it in place.
	delete m_pServerSide;
	m_pServerSide = pSocket;

	CString strPeer;
	UINT nPeerPort;
	pSocket->GetPeerName(strPeer, nPeerPort);
	CString strText;
	strText.Format(IDS_ACCEPTED, (LPCTSTR)strPeer);
	SetDlgItemText(IDC_PEER, strText);
}

void CChatDlg::Deliver(CClientSocket* pSocket, const CString& strText)
{
	// Each message is its length in characters, then its characters.
	int nLength = strText.GetLength();
	pSocket->Send(&nLength, sizeof(nLength));
	pSocket->Send((LPCTSTR)strText, nLength * sizeof(TCHAR));
}

void CChatDlg::ProcessPendingRead(CClientSocket* pSocket)
{
	int nLength = 0;
	// The length comes from the other end, so it is checked before it sizes the buffer: 0 to 4096
	// characters, which is up to 8192 bytes in a Unicode build.
	if (pSocket->Receive(&nLength, sizeof(nLength)) != sizeof(nLength) || nLength < 0 || nLength > 4096)
		return;
	CString strText;
	int nRead = nLength == 0 ? 0 : pSocket->Receive(strText.GetBuffer(nLength), nLength * sizeof(TCHAR));
	// Receive counts bytes and CString characters: in a Unicode build "Hi" arrives as 4 bytes and
	// gives length 2. An error or a closed connection gives an empty text.
	strText.ReleaseBuffer(nRead > 0 ? nRead / (int)sizeof(TCHAR) : 0);

	CString strLine;
	if (pSocket->m_bServerSide)
	{
		strLine.Format(IDS_SERVER_GOT, (LPCTSTR)strText);
		SetDlgItemText(IDC_SERVER_LOG, strLine);
		// The server answers in capitals.
		strText.MakeUpper();
		// The reply reaches the client socket, whose branch only logs it, so the exchange ends
		// after one answer.
		Deliver(pSocket, strText);
	}
	else
	{
		strLine.Format(IDS_CLIENT_GOT, (LPCTSTR)strText);
		SetDlgItemText(IDC_CLIENT_LOG, strLine);
	}
}

void CChatDlg::OnSend()
{
	if (m_pClient == NULL || !UpdateData(TRUE))
		return;
	Deliver(m_pClient, m_strMessage);
}

void CChatDlg::OnDisconnect()
{
	if (m_pClient == NULL)
		return;
	// Closing this end is what brings the accepted socket's OnClose, and through it ProcessClose.
	// The listener stays open, so Connect can be used again.
	m_pClient->Close();
	delete m_pClient;
	m_pClient = NULL;
}

void CChatDlg::ProcessClose(CClientSocket* pSocket)
{
	// Only the accepted socket is cleaned up here; m_pClient stays until OnDisconnect or the
	// destructor deletes it.
	if (pSocket != m_pServerSide)
		return;
	CString strStatus;
	strStatus.LoadString(IDS_PEER_CLOSED);
	SetDlgItemText(IDC_STATUS, strStatus);
	// This runs inside that socket's own OnClose, so the caller must not touch the object after
	// the call.
	delete m_pServerSide;
	m_pServerSide = NULL;
}
