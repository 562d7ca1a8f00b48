// A page's table of the model fields its controls show, and the look-ups
// both ways.
#pragma once

#include <cstddef>

template <class Field>
struct stFieldControl {
  Field field;
  int id;
};

// The entry of a control; null for a control the table does not name.
template <class Field, class Table>
constexpr const stFieldControl<Field>* EntryOfControl(const Table& table, int id) {
  for (const stFieldControl<Field>& entry : table) {
    if (entry.id == id) return &entry;
  }
  return nullptr;
}

// The control of a field; 0 for a field the table does not name.
template <class Field, class Table>
constexpr int ControlOfField(const Table& table, Field field) {
  for (const stFieldControl<Field>& entry : table) {
    if (entry.field == field) return entry.id;
  }
  return 0;
}

// The field a control shows; none for a control the table does not name.
template <class Field, class Table>
constexpr Field FieldOfControl(const Table& table, int id, Field none) {
  const stFieldControl<Field>* entry = EntryOfControl<Field>(table, id);
  return entry ? entry->field : none;
}

// The position among fields of the field a control shows; fields.size() for
// a control that shows none of them.
template <class Table, class Fields>
constexpr std::size_t IndexOfControl(const Table& table, const Fields& fields, int id) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (ControlOfField(table, fields[i]) == id) return i;
  }
  return fields.size();
}
