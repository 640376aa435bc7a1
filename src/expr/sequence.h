/*
 * Sequence: the payload of constant sequences, the element type and a vector
 * of element nodes. Elements are compared by node identity, never by
 * structure; every operation that yields a sequence returns a new value.
 */
#ifndef QUZO__EXPR__SEQUENCE_H
#define QUZO__EXPR__SEQUENCE_H

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal
{

class Sequence
{
 public:
  /** No position: the answer of a search that finds nothing. */
  static constexpr size_t npos = static_cast<size_t>(-1);

  Sequence(const TypeNode& elementType, const std::vector<Node>& elements);
  Sequence(const Sequence& other);
  Sequence& operator=(const Sequence& other);
  ~Sequence();

  /** The element type (not the sequence type). */
  const TypeNode& getType() const { return *d_type; }
  const std::vector<Node>& getVec() const { return d_seq; }
  bool empty() const { return d_seq.empty(); }
  size_t size() const { return d_seq.size(); }
  const Node& front() const { return d_seq.front(); }
  const Node& back() const { return d_seq.back(); }
  const Node& nth(size_t i) const { return d_seq[i]; }

  /** By element type id, then length, then element ids: -1, 0 or 1. */
  int cmp(const Sequence& y) const;
  bool operator==(const Sequence& y) const { return cmp(y) == 0; }
  bool operator!=(const Sequence& y) const { return cmp(y) != 0; }
  bool operator<(const Sequence& y) const { return cmp(y) < 0; }

  /** The first n elements are the same (see sequence.cpp for n beyond). */
  bool strncmp(const Sequence& y, size_t n) const;
  /** The last n elements are the same. */
  bool rstrncmp(const Sequence& y, size_t n) const;
  /** Length 0 or 1, or every element the same node as the first. */
  bool isRepeated() const;
  /** The first position from start where y occurs, or npos. */
  size_t find(const Sequence& y, size_t start = 0) const;
  /** The reversed position of the last occurrence ending by size()-start. */
  size_t rfind(const Sequence& y, size_t start = 0) const;
  bool hasPrefix(const Sequence& y) const;
  bool hasSuffix(const Sequence& y) const;
  /** The longest suffix of this sequence that is a prefix of y. */
  size_t overlap(const Sequence& y) const;
  /** The longest prefix of this sequence that is a suffix of y. */
  size_t reverseOverlap(const Sequence& y) const;

  Sequence suffix(size_t i) const;
  Sequence substr(size_t i, size_t j) const;
  Sequence prefix(size_t i) const { return substr(0, i); }
  Sequence concat(const Sequence& other) const;
  /** Overwrites from position i with t, keeping the length. */
  Sequence update(size_t i, const Sequence& t) const;
  /** Replaces the first occurrence of s by t. */
  Sequence replace(const Sequence& s, const Sequence& t) const;

  static size_t maxSize() { return 4294967295u; }

 private:
  std::unique_ptr<TypeNode> d_type;
  std::vector<Node> d_seq;
};

/** FNV-1a over the element ids; the element type does not enter. */
struct SequenceHashFunction
{
  size_t operator()(const Sequence& s) const;
};

/** "(as seq.empty " type ")" or "(seq.++ " elements ")". */
std::ostream& operator<<(std::ostream& out, const Sequence& s);

}  // namespace quzo::internal

#endif
