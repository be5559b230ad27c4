// Placeholder demo
#include <Orvale.h>
class DemoApp : public ZuDialogApp { public: BOOL InitInstance() override { ZuDialogApp::InitInstance(); return FALSE; } };
DemoApp theApp;
