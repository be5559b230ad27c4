#include "ZuLanguage.h"

ZuLanguage::ZuLanguage() {}
ZuLanguage::~ZuLanguage() {}
void ZuLanguage::Init(const CString&, const CString&) {}
