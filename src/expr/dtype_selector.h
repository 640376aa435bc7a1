/*
 * DTypeSelector: one field of a datatype constructor: its name, the
 * selector operator that extracts it, the updater operator that replaces
 * it, and the constructor operator it belongs to.
 *
 * A selector is made unresolved when its datatype is declared and is
 * completed once, by the resolution of its constructor, which is its only
 * writer after construction. Before resolution the selector node is either
 * a placeholder whose type is the declared field type, or null for a field
 * of the datatype's own type or of a type given by name; in the latter case
 * the name carries, after a NUL character, the name of that type (empty for
 * the datatype itself). Resolution cuts the name at the NUL.
 */
#ifndef QUZO__EXPR__DTYPE_SELECTOR_H
#define QUZO__EXPR__DTYPE_SELECTOR_H

#include <iosfwd>
#include <string>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class DTypeSelector
{
  friend class DTypeConstructor;

 public:
  DTypeSelector(const std::string& name, const Node& selector,
                const Node& updater);

  /** The name up to its first NUL character. */
  std::string getName() const;
  const Node& getSelector() const { return d_selector; }
  const Node& getUpdater() const { return d_updater; }
  /** The owning constructor operator (null before resolution). */
  const Node& getConstructor() const { return d_constructor; }
  bool isResolved() const { return d_resolved; }
  /**
   * The type of the selector node: after resolution the SELECTOR_TYPE from
   * the datatype type to the field type; before it, for a placeholder, the
   * declared field type. Not for a null selector node.
   */
  TypeNode getType() const;
  /** The range of getType(): after resolution, the field type. */
  TypeNode getRangeType() const;

  /** Writes "name: " and the field type, or what stands for it. */
  void toStream(std::ostream& out) const;

 private:
  std::string d_name;
  Node d_selector;
  Node d_updater;
  Node d_constructor;
  bool d_resolved;
};

std::ostream& operator<<(std::ostream& out, const DTypeSelector& s);

}  // namespace quzo::internal

namespace std
{
template <>
struct hash<quzo::internal::DTypeSelector>
{
  /** The hash of the name. */
  size_t operator()(const quzo::internal::DTypeSelector& s) const;
};
}  // namespace std

#endif
