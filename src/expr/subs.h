/*
 * A finite substitution as two parallel lists: the variables (any terms to be
 * replaced) and their replacements, entry i of one belonging to entry i of
 * the other. It applies itself to terms as a simultaneous, purely structural
 * substitution, applies itself backwards (replacements to variables),
 * converts itself to a map or to equalities, and prints itself. It does no
 * rewriting and no type checking of its own.
 */
#ifndef QUZO__EXPR__SUBS_H
#define QUZO__EXPR__SUBS_H

#include <cstddef>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "expr/node.h"

namespace quzo::internal
{

/**
 * Invariant: d_variables and d_replacements have the same length, the size of
 * the substitution. A variable may occur more than once: lookups and
 * application take its first entry, toMap its last.
 *
 * A derived class (the arithmetic substitution) may add operations but
 * overrides none.
 */
class Subs
{
 public:
  virtual ~Subs() {}

  bool empty() const;
  size_t size() const;
  /** Whether v is one of the variables. */
  bool contains(Node v) const;
  /** The replacement of the first entry for v; the null term when none. */
  Node getReplacement(Node v) const;
  /** The same lookup, as an optional. */
  std::optional<Node> findReplacement(Node v) const;
  /** The equality (= variable_i replacement_i); i must be below size(). */
  Node getEquality(size_t i) const;
  /** The entries ordered by the variable's node id; the last entry wins. */
  std::map<Node, Node> toMap() const;

  /** Adds v with a fresh dummy skolem of v's type, named "sk_<n>". */
  void add(Node v);
  /** The one-term add for each term, in order. */
  void add(const std::vector<Node>& vs);
  /** Adds the entry v -> s. */
  void add(Node v, Node s);
  /** Adds vs[i] -> ss[i] for each i; the lists have the same length. */
  void add(const std::vector<Node>& vs, const std::vector<Node>& ss);
  /** Adds eq[0] -> eq[1] for an equality eq. */
  void addEquality(Node eq);
  /** Appends every entry of s, in order. */
  void append(Subs& s);

  /**
   * n with every occurrence of a variable replaced by its replacement, in one
   * simultaneous step; the result is not rewritten. Descends into binders
   * and operators of parameterised kinds without renaming.
   */
  Node apply(Node n) const;
  /** n with every occurrence of a replacement replaced by its variable. */
  Node applyInverse(Node n) const;
  /** Replaces each replacement of s by apply of it. */
  void applyToReplacements(Subs& s) const;
  /** Replaces each replacement of s by applyInverse of it. */
  void applyInverseToReplacements(Subs& s) const;

  /** Removes every entry. */
  void clear();

  /** "[x -> 1 y -> 2]"; "[]" when empty. */
  std::string toString() const;

  /** The variables, in insertion order. */
  std::vector<Node> d_variables;
  /** The replacement of each variable, at the same index. */
  std::vector<Node> d_replacements;
};

std::ostream& operator<<(std::ostream& out, const Subs& s);

}  // namespace quzo::internal

#endif
