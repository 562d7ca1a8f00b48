// Comparing a saved copy of a record with the record now, naming each field
// that differs. A copy carries every field by itself; a field list only tells
// which of them changed, and FieldCoverageGaps shows where a list misses one.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace testsupport {

template <typename Owner, typename Member>
struct Field {
  const char* name;
  Member Owner::*member;
};

template <typename Owner, typename Member>
constexpr Field<Owner, Member> MakeField(const char* name, Member Owner::*member) {
  return {name, member};
}

// FieldsOf<T>::List(): a tuple of every data member of T as a Field. Types
// without a list compare whole: with their operator==, or byte for byte when
// trivially copyable (their copies carry the padding along).
template <typename T>
struct FieldsOf;

template <typename T, typename = void>
struct HasFieldList : std::false_type {};
template <typename T>
struct HasFieldList<T, std::void_t<decltype(FieldsOf<T>::List())>> : std::true_type {};

template <typename T>
bool Same(const T& a, const T& b);
template <typename T, std::size_t N>
bool Same(const T (&a)[N], const T (&b)[N]);
template <typename T, typename A>
bool Same(const std::vector<T, A>& a, const std::vector<T, A>& b);
template <typename K, typename V, typename C, typename A>
bool Same(const std::map<K, V, C, A>& a, const std::map<K, V, C, A>& b);
template <typename R, typename... Args>
bool Same(const std::function<R(Args...)>& a, const std::function<R(Args...)>& b);

template <typename T, std::size_t N>
bool Same(const T (&a)[N], const T (&b)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    if (!Same(a[i], b[i])) return false;
  }
  return true;
}

template <typename T, typename A>
bool Same(const std::vector<T, A>& a, const std::vector<T, A>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!Same(a[i], b[i])) return false;
  }
  return true;
}

template <typename K, typename V, typename C, typename A>
bool Same(const std::map<K, V, C, A>& a, const std::map<K, V, C, A>& b) {
  if (a.size() != b.size()) return false;
  for (auto left = a.begin(), right = b.begin(); left != a.end(); ++left, ++right) {
    if (!(left->first == right->first) || !Same(left->second, right->second)) return false;
  }
  return true;
}

// Functions cannot be compared: the same kind of target counts as the same.
template <typename R, typename... Args>
bool Same(const std::function<R(Args...)>& a, const std::function<R(Args...)>& b) {
  return a.target_type() == b.target_type();
}

template <typename T>
bool Same(const T& a, const T& b) {
  if constexpr (HasFieldList<T>::value) {
    return std::apply([&](auto... field) { return (Same(a.*(field.member), b.*(field.member)) && ...); },
                      FieldsOf<T>::List());
  } else if constexpr (std::is_trivially_copyable_v<T> && std::is_class_v<T>) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
  } else {
    return a == b;
  }
}

// Appends path, or path.field for each field of a listed type, where before
// and now differ.
template <typename T>
void AddChanges(const std::string& path, const T& before, const T& now, std::vector<std::string>& changes) {
  if constexpr (HasFieldList<T>::value) {
    std::apply(
        [&](auto... field) {
          (AddChanges(path + "." + field.name, before.*(field.member), now.*(field.member), changes), ...);
        },
        FieldsOf<T>::List());
  } else if (!Same(before, now)) {
    changes.push_back(path);
  }
}

// The byte ranges of a listed T that no listed field covers, other than the
// padding its members' alignment needs, as "offset+size" texts: a field
// missing from the list shows here. tailSize: bytes the list leaves out on
// purpose at the end (members a caller compares another way). A field small
// enough to sit in the padding before the next one goes unseen.
template <typename T>
std::vector<std::string> FieldCoverageGaps(const T& object, std::size_t tailSize = 0) {
  struct Span {
    std::size_t offset, size, align;
  };
  std::vector<Span> spans;
  const char* base = reinterpret_cast<const char*>(&object);
  std::apply(
      [&](auto... field) {
        (spans.push_back(
             {static_cast<std::size_t>(reinterpret_cast<const char*>(&(object.*(field.member))) - base),
              sizeof(object.*(field.member)), alignof(decltype(object.*(field.member)))}),
         ...);
      },
      FieldsOf<T>::List());
  std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.offset < b.offset; });
  auto alignUp = [](std::size_t offset, std::size_t align) { return (offset + align - 1) / align * align; };
  std::vector<std::string> gaps;
  auto addGap = [&](std::size_t from, std::size_t to) {
    gaps.push_back(std::to_string(from) + "+" + std::to_string(to - from));
  };
  std::size_t end = 0;
  for (const Span& span : spans) {
    if (span.offset != alignUp(end, span.align)) addGap(end, span.offset);
    end = std::max(end, span.offset + span.size);
  }
  const std::size_t listedEnd = sizeof(T) - tailSize;
  if (alignUp(end, alignof(T)) < listedEnd || end > listedEnd) addGap(end, listedEnd);
  return gaps;
}

}  // namespace testsupport
