// ZuRichEditCtrl: the platform's rich edit used as a log: fixed-pitch status lines
// (a line ending in a carriage return is overwritten by the next) and styled text.
//
// Messages handled: none of its own. Notifications sent: none.
#pragma once

#include "OrvaleDefs.h"

class ORVALE_API ZuRichEditCtrl : public CRichEditCtrl {
    DECLARE_DYNAMIC(ZuRichEditCtrl)
public:
    ZuRichEditCtrl();
    virtual ~ZuRichEditCtrl();

    // Adds a status line in "Courier New"; a text ending in '\r' is replaced by the
    // next status line, of this or any other rich edit. Null clears the control.
    void AddStatusText(LPCTSTR text, COLORREF colour);
    // Replaces start .. end (start 0: the end of the text) by the text in "Tahoma"
    // with the given effects. Null clears the control; an empty text does nothing.
    void AddProcessText(LPCTSTR text, COLORREF colour, int bold, int italic, int underline, UINT start, int end);
    void ClearText();

private:
    void ReplaceStyled(long start, long end, LPCTSTR text, CHARFORMAT& format);
    ZuRichEditCtrl(const ZuRichEditCtrl&) = delete;
    ZuRichEditCtrl& operator=(const ZuRichEditCtrl&) = delete;
};
