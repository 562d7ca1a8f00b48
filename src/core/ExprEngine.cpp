#include "core/ExprEngine.h"

#include "core/AppContext.h"
#include "core/DocManage.h"
#include "core/Numbers.h"
#include "core/Utf8Text.h"
#include "platform/Paths.h"
#include "platform/RuntimeLibrary.h"

#include <string>
#include <string_view>

CExprEngine g_ExprEngine;

namespace {

// Narrow texts crossing to the library are UTF-8 (the local 8-bit encoding here).
std::string ToNarrow(const wxString& text) { return std::string(text.utf8_str()); }
wxString FromNarrow(const char* text) { return text ? wxString::FromUTF8(text) : wxString(); }

template <class Fn>
bool BindExport(const wxDynamicLibrary& library, const char* name, Fn& target) {
  target = reinterpret_cast<Fn>(platform::FindExport(library, name));
  return target != nullptr;
}

}  // namespace

bool CExprEngine::Load() { return Load(g_App.installFolder); }

bool CExprEngine::Load(const wxString& installFolder) {
  Unload();
  const wxString path = platform::JoinPath(installFolder, platform::LibraryFileName("Calcivo"));
  if (!platform::LoadRuntimeLibrary(m_library, path)) return false;
  if (!BindExport(m_library, "_Calcivo", m_parse)) return false;
  if (!BindExport(m_library, "ClearMemory", m_clearMemory)) return false;
  if (!BindExport(m_library, "GetResultExpr", m_getResult)) return false;
  if (!BindExport(m_library, "GetErrMsg", m_getErrMsg)) return false;
  if (!BindExport(m_library, "SetGetRegNameFun", m_setRegName)) return false;
  m_setRegName(&ExprGetRegName);
  if (!BindExport(m_library, "SetGetParamValIntFun", m_setParamValInt)) return false;
  m_setParamValInt(&ExprGetParamValInt);
  return true;
}

void CExprEngine::Unload() {
  m_parse = nullptr;
  m_clearMemory = nullptr;
  m_getResult = nullptr;
  m_getErrMsg = nullptr;
  m_setRegName = nullptr;
  m_setParamValInt = nullptr;
  if (m_library.IsLoaded()) m_library.Unload();
}

int CExprEngine::Parse(const wxString& expr) { return Parse(ToNarrow(expr).c_str()); }

int CExprEngine::Parse(const char* utf8Expr) {
  if (!m_parse) return 0;
  return m_parse(utf8Expr);
}

void CExprEngine::GetResult(ExprResult* out) {
  if (m_getResult) m_getResult(out);
}

void CExprEngine::ClearMemory() {
  if (m_clearMemory) m_clearMemory();
}

void CExprEngine::GetErrorText(wxString& out) {
  if (m_getErrMsg) out = FromNarrow(m_getErrMsg());
}

bool LoadExpressionLibrary() { return g_ExprEngine.Load(); }

namespace {

// The text the name-text callback gives for a name: its macro, "0" for an
// empty one (an absent one is inserted empty).
const wxString& MacroTextOf(const wxString& name) {
  static const wxString kZero = "0";
  const wxString& text = StringMapSubscript(g_MacroMap, name);
  return text.empty() ? kZero : text;
}

// Whether text reaches the library in UTF-8 and comes back as it was: no
// NUL, which ends the library's text, and no character UTF-8 cannot carry.
bool CrossesWhole(const wxString& text) {
  return text.find(wxUniChar(0)) == wxString::npos && HasUtf8Form(text);
}

// A name as the library passes it to a callback, from its UTF-8 bytes.
wxString NameFromUtf8(const std::string& name) {
  for (const char c : name)
    if (static_cast<unsigned char>(c) >= 0x80) return FromNarrow(name.c_str());
  return wxString::FromAscii(name.data(), name.size());
}

}  // namespace

const char* CALCIVO_CALL ExprGetRegName(const char* name, int* out) {
  // Valid until the next call, like the library expects; no fixed size.
  static std::string text;
  if (out) *out = 0;
  text = ToNarrow(MacroTextOf(FromNarrow(name)));
  return text.c_str();
}

int CALCIVO_CALL ExprGetParamValInt(const char* name) {
  return static_cast<int>(ParseNumber(StringMapSubscript(g_MacroMap, FromNarrow(name))));
}

int FindMacroToken(const wxString& line, wxString& token) {
  const std::size_t first = line.find('$');
  if (first == wxString::npos) return 0;
  const std::size_t second = line.find('$', first + 1);
  if (second == wxString::npos) return -1;
  token = line.substr(first, second - first + 1);
  return 1;
}

namespace {

bool IsNameStart(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; }
bool IsNamePart(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '~'; }

// The name a token reads as a whole: "$NAME$" or "$GetRegName("NAME")$"
// without blanks (the quoted name holding no quote or NUL); false otherwise.
bool SingleNameOf(const std::string& token, std::string& name) {
  if (token.size() < 3 || token.front() != '$' || token.back() != '$') return false;
  const std::string_view body(token.data() + 1, token.size() - 2);
  constexpr std::string_view kOpen = "GetRegName(\"", kClose = "\")";
  if (body.size() >= kOpen.size() + kClose.size() && body.substr(0, kOpen.size()) == kOpen &&
      body.substr(body.size() - kClose.size()) == kClose) {
    const std::string_view quoted = body.substr(kOpen.size(), body.size() - kOpen.size() - kClose.size());
    if (quoted.find_first_of(std::string_view("\"\0", 2)) != std::string_view::npos) return false;
    name.assign(quoted);
    return true;
  }
  if (!IsNameStart(body.front())) return false;
  for (const char c : body)
    if (!IsNamePart(c)) return false;
  name.assign(body);
  return true;
}

}  // namespace

bool EvaluateMacroToken(const wxString& token, wxString& value, wxString* reason) {
  return EvaluateMacroTokenUtf8(ToNarrow(token), value, reason);
}

bool EvaluateMacroTokenUtf8(const std::string& token, wxString& value, wxString* reason) {
  std::string name;
  if (g_ExprEngine.IsLoaded() && SingleNameOf(token, name)) {
    const wxString& text = MacroTextOf(NameFromUtf8(name));
    value = CrossesWhole(text) ? text : FromNarrow(ToNarrow(text).c_str());
    return true;
  }
  if (!g_ExprEngine.Parse(token.c_str())) {
    wxString text;
    g_ExprEngine.GetErrorText(text);
    if (reason) *reason = text;
    g_ExprEngine.ClearMemory();
    return false;
  }
  ExprResult result = {};
  result.valid = 0;
  g_ExprEngine.GetResult(&result);
  if (!result.valid) {
    g_ExprEngine.ClearMemory();
    return false;
  }
  switch (result.kind) {
    case kExprInteger: value = std::to_wstring(result.value.integer); break;
    case kExprReal: value = wxString::Format("%f", result.value.real); break;
    case kExprText: value = FromNarrow(result.value.text); break;
    default: g_ExprEngine.ClearMemory(); return false;
  }
  g_ExprEngine.ClearMemory();
  return true;
}
