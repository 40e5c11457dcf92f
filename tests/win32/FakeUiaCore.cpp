// A stand-in for UIAutomationCore.dll with the two functions the window's
// announcer looks up by name: it keeps what it was asked, for AnnouncerTest.cpp
// to read back (Wine's own library has no notification event).
#include <windows.h>
// clang-format off
#include <oleauto.h>
#include <uiautomationcore.h>
// clang-format on

#include <cwchar>

#include "FakeUiaRecord.h"

namespace {

FakeUiaRecord record;

// The window's element: counts its references, so that the test can see
// every one given out was given back.
class Provider final : public IRawElementProviderSimple {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IRawElementProviderSimple)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++record.references; }
  ULONG STDMETHODCALLTYPE Release() override { return --record.references; }
  HRESULT STDMETHODCALLTYPE get_ProviderOptions(ProviderOptions* options) override {
    *options = ProviderOptions_ServerSideProvider;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID /*id*/, IUnknown** provider) override {
    *provider = nullptr;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID /*id*/, VARIANT* value) override {
    value->vt = VT_EMPTY;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE
  get_HostRawElementProvider(IRawElementProviderSimple** provider) override {
    *provider = nullptr;
    return S_OK;
  }
};

Provider provider;

void Copy(wchar_t* to, std::size_t size, BSTR from) {
  std::wcsncpy(to, from != nullptr ? from : L"", size - 1);
  to[size - 1] = L'\0';
}

}  // namespace

extern "C" {

__attribute__((dllexport)) HRESULT WINAPI UiaHostProviderFromHwnd(HWND window,
                                                                  IRawElementProviderSimple** out) {
  record.hostWindow = window;
  provider.AddRef();
  *out = &provider;
  return S_OK;
}

__attribute__((dllexport)) HRESULT WINAPI UiaRaiseNotificationEvent(
    IRawElementProviderSimple* sender, int kind, int processing, BSTR display, BSTR activity) {
  ++record.calls;
  record.fromHostProvider = sender == &provider;
  record.kind = kind;
  record.processing = processing;
  Copy(record.display, sizeof(record.display) / sizeof(wchar_t), display);
  record.displayLength = display != nullptr ? SysStringLen(display) : 0;
  Copy(record.activity, sizeof(record.activity) / sizeof(wchar_t), activity);
  return S_OK;
}

__attribute__((dllexport)) FakeUiaRecord* WINAPI FakeUiaRecordOf() { return &record; }

}  // extern "C"
