/*
 * Answers a screen reader's request for a window's accessible object with a wrapper around the one
 * Windows makes. AnswerGetObject turns down requests it has no text for, has the standard object
 * created, wraps it in a NamedAccessible and turns that into the message's result. From then on
 * the reader's calls arrive at the wrapper, where the name and description go through Answer and
 * the other IAccessible calls are forwarded. Reference counts decide how long both objects live:
 * the wrapper keeps one reference to the standard object and gives it up when its own count
 * reaches zero.
 */
#include "AccessibleText.h"

#include <oleacc.h>

#include <new>

namespace win32 {
namespace {

// Null is tested first, since an absent text has no first character to read.
bool IsGiven(const wchar_t* text) { return text != nullptr && text[0] != L'\0'; }

// The type is checked before the number, because lVal means something only in a VT_I4 variant.
// Other child ids stand for parts of the control.
bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// Answers for the object itself, with the given name and description; every
// other question goes to the standard object it wraps.
class NamedAccessible final : public IAccessible {
 public:
  // Takes its own reference to `standard`, so the caller still has to release the one it holds.
  // Only the two pointers of `text` are copied, not the characters, so the strings must outlive
  // every reference to this object.
  NamedAccessible(IAccessible* standard, const AccessibleText& text)
      : standard_(standard), text_(text) {
    standard_->AddRef();
  }
  // A copy would hold `standard_` without having counted it, and the second destructor would
  // release it once too often.
  NamedAccessible(const NamedAccessible&) = delete;
  NamedAccessible& operator=(const NamedAccessible&) = delete;

  // IUnknown. Only what a screen reader asks of an object for a window
  // passes through: never IMarshal, so that this object, and not the one
  // it wraps, is what crosses to the reader's process.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    // One pointer serves all three, as IAccessible derives from IDispatch and that from IUnknown.
    if (id == IID_IUnknown || id == IID_IDispatch || id == IID_IAccessible) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    if (id == IID_IOleWindow || id == IID_IEnumVARIANT) {
      // The pointer handed out here is the standard object's, and its reference is counted there,
      // not in `references_`.
      return standard_->QueryInterface(id, object);
    }
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&references_); }
  ULONG STDMETHODCALLTYPE Release() override {
    // The new count is kept in a local, as the member no longer exists after the delete.
    const LONG left = InterlockedDecrement(&references_);
    if (left == 0) delete this;
    return static_cast<ULONG>(left);
  }

  // IDispatch
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return standard_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return standard_->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return standard_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* badArgument) override {
    return standard_->Invoke(member, id, locale, flags, parameters, result, exception, badArgument);
  }

  // IAccessible: the two answers of this object's own.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    return Answer(child, text_.name, name, &IAccessible::get_accName);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return Answer(child, text_.description, description, &IAccessible::get_accDescription);
  }

  // IAccessible: the rest as the standard object answers it.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return standard_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    return standard_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return standard_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return standard_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    return standard_->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return standard_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return standard_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return standard_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return standard_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override {
    return standard_->get_accFocus(child);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override {
    return standard_->get_accSelection(children);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return standard_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    return standard_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override {
    return standard_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return standard_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return standard_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return standard_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return standard_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return standard_->put_accValue(child, value);
  }

 private:
  // Private, so that the object can end only through Release, never by a delete or a scope
  // elsewhere.
  ~NamedAccessible() { standard_->Release(); }

  using Question = HRESULT (STDMETHODCALLTYPE IAccessible::*)(VARIANT, BSTR*);
  // With the name "Total" and a null description, the object itself is called "Total" but
  // described by the standard object; for child 3 both answers are the standard ones.
  HRESULT Answer(VARIANT child, const wchar_t* given, BSTR* answer, Question standard) {
    if (answer == nullptr) return E_POINTER;
    if (!IsSelf(child) || !IsGiven(given)) return (standard_->*standard)(child, answer);
    *answer = SysAllocString(given);
    // The caller owns the string and frees it. SysAllocString gives null only when memory runs
    // out, as `given` is not null here.
    return *answer != nullptr ? S_OK : E_OUTOFMEMORY;
  }

  IAccessible* standard_;
  AccessibleText text_;
  // Starts at one for the creator, whose reference AnswerGetObject releases.
  LONG references_ = 1;
};

}  // namespace

LRESULT AnswerGetObject(HWND window, WPARAM wParam, LPARAM lParam, const AccessibleText& text) {
  // The window object (its frame) and the client object (its contents)
  // both say what the window is; a reader may ask either.
  const auto object = static_cast<LONG>(lParam);
  // Object ids are negative 32-bit numbers, hence the cast to LONG: 0xFFFFFFFC compares as
  // OBJID_CLIENT (-4) however it was widened to 64 bits.
  if (object != OBJID_CLIENT && object != OBJID_WINDOW) return 0;
  if (!IsGiven(text.name) && !IsGiven(text.description)) return 0;
  IAccessible* standard = nullptr;
  if (FAILED(CreateStdAccessibleObject(window, object, IID_IAccessible,
                                       reinterpret_cast<void**>(&standard)))) {
    return 0;
  }
  auto* named = new (std::nothrow) NamedAccessible(standard, text);
  // The wrapper has counted its own reference by now. Releasing before the null test also frees
  // the standard object when the allocation failed.
  standard->Release();
  if (named == nullptr) return 0;
  // The result holds its own reference to the object; ours ends here.
  const LRESULT result = LresultFromObject(IID_IAccessible, wParam, named);
  // If LresultFromObject failed, this is the last reference, and both objects go with it.
  named->Release();
  // A negative result is an error code, not an object, so it becomes 0 like the other failures.
  return result < 0 ? 0 : result;
}

}  // namespace win32
