/*
 * Metakinds, arities and the operator-to-kind map of kinds, generated from
 * kinds.def; and the per-kind payload operations on constant node values.
 *
 * The tables are constexpr arrays indexed by kind (plus one for the metakind,
 * so that UNDEFINED_KIND reads entry 0); the lookups are inline because every
 * node construction and child access goes through them.
 */
#ifndef QUZO__EXPR__METAKIND_H
#define QUZO__EXPR__METAKIND_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>

#include "expr/kind.h"

namespace quzo::internal
{

namespace expr
{
class NodeValue;
}

namespace kind::metakind
{

enum MetaKind : int32_t
{
  INVALID = -1,
  /** A leaf without payload whose identity is the node itself. */
  VARIABLE = 0,
  /** An application of its kind to its children. */
  OPERATOR = 1,
  /** An application whose operator node is stored in child slot 0. */
  PARAMETERIZED = 2,
  /** A leaf that carries a payload in place of children. */
  CONSTANT = 3,
  /** A leaf standing for a built-in symbol of a type; one per (kind, type). */
  NULLARY_OPERATOR = 4
};

/** The maximum arity that means "unbounded": the largest child count. */
constexpr uint32_t MAX_CHILDREN = 0x3ffffff;

namespace detail
{

constexpr uint32_t N = MAX_CHILDREN;

/* Indexed by kind + 1. */
inline constexpr MetaKind s_metaKinds[] = {INVALID, /* UNDEFINED_KIND */
                                           INVALID, /* NULL_KIND */
#define QUZO_KIND(NAME, THEORY, MK, ...) MK,
#include "expr/kinds.def"
                                           INVALID /* LAST_KIND */};

/* Indexed by kind. */
inline constexpr uint32_t s_minArity[] = {0,
#define QUZO_KIND(NAME, THEORY, MK, MIN, ...) MIN,
#include "expr/kinds.def"
                                          0};

inline constexpr uint32_t s_maxArity[] = {0,
#define QUZO_KIND(NAME, THEORY, MK, MIN, MAX, ...) MAX,
#include "expr/kinds.def"
                                          0};

/* The kind of the application made by an operator of each kind. */
inline constexpr Kind s_applies[] = {UNDEFINED_KIND,
#define QUZO_KIND(NAME, THEORY, MK, MIN, MAX, APPLIES, ...) APPLIES,
#include "expr/kinds.def"
                                     UNDEFINED_KIND};

static_assert(sizeof(s_metaKinds) / sizeof(s_metaKinds[0]) == LAST_KIND + 2);
static_assert(sizeof(s_minArity) / sizeof(s_minArity[0]) == LAST_KIND + 1);
static_assert(sizeof(s_maxArity) / sizeof(s_maxArity[0]) == LAST_KIND + 1);
static_assert(sizeof(s_applies) / sizeof(s_applies[0]) == LAST_KIND + 1);

constexpr size_t countMetaKind(MetaKind mk)
{
  size_t n = 0;
  for (MetaKind m : s_metaKinds) n += (m == mk) ? 1 : 0;
  return n;
}
static_assert(countMetaKind(INVALID) == 3 && countMetaKind(VARIABLE) == 9 &&
                  countMetaKind(NULLARY_OPERATOR) == 4 &&
                  countMetaKind(CONSTANT) == 58 &&
                  countMetaKind(PARAMETERIZED) == 41 &&
                  countMetaKind(OPERATOR) == 265,
              "metakind classes have fixed sizes");

/* Every kind that an operator makes is parameterized, except the built-in
 * applications of the operator table; the 35 "_OP" kinds map by name. */
constexpr bool appliesAreParameterized()
{
  for (int k = 0; k < LAST_KIND; ++k)
  {
    Kind a = s_applies[k];
    if (a != UNDEFINED_KIND && s_metaKinds[a + 1] != PARAMETERIZED)
    {
      return false;
    }
  }
  return true;
}
static_assert(appliesAreParameterized());

}  // namespace detail

/** The metakind of a kind; defined for -1 to LAST_KIND. */
inline MetaKind getMetaKind(Kind k)
{
  return detail::s_metaKinds[k + 1];
}
/** The minimum number of arguments (the operator not counted). */
inline uint32_t getMinArity(Kind k)
{
  return detail::s_minArity[k];
}
/** The maximum number of arguments; MAX_CHILDREN means unbounded. */
inline uint32_t getMaxArity(Kind k)
{
  return detail::s_maxArity[k];
}
/** True when the maximum arity of k is unbounded. */
inline bool isNAryKind(Kind k)
{
  return getMaxArity(k) == MAX_CHILDREN;
}
/**
 * The kind of the application that a node of kind k makes when it stands as
 * an operator, for kinds whose answer does not depend on a payload
 * (BUILTIN does: see NodeManager::operatorToKind); UNDEFINED_KIND otherwise.
 */
inline Kind operatorKindOf(Kind k)
{
  return k < 0 || k >= LAST_KIND ? UNDEFINED_KIND : detail::s_applies[k];
}

std::ostream& operator<<(std::ostream& out, MetaKind mk);

/** Payload operations of constant node values (metakind.cpp). */
struct NodeValueCompare
{
  /** The payload hash of a constant node value or lookup template. */
  static size_t constHash(const expr::NodeValue* nv);
  /** The pool's equality: same kind and payload, or same kind and slots. */
  template <bool pool>
  static bool compare(const expr::NodeValue* nv1, const expr::NodeValue* nv2);
};

/** Writes the payload text of a constant node value. */
void nodeValueConstantToStream(std::ostream& out, const expr::NodeValue* nv);
/** Destroys the payload of a constant node value in place. */
void deleteNodeValueConstant(expr::NodeValue* nv);
/** Calls f on every node value that the payload of nv holds a count on. */
void forEachPayloadNode(const expr::NodeValue* nv,
                        const std::function<void(expr::NodeValue*)>& f);

}  // namespace kind::metakind

}  // namespace quzo::internal

#endif
