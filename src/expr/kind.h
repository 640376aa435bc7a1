/*
 * Kinds and type constants: what a node is, and the eleven built-in types.
 * Both enumerations and all their properties come from one table each
 * (kinds.def, type_constants.def). Every function here is a pure lookup.
 */
#ifndef QUZO__EXPR__KIND_H
#define QUZO__EXPR__KIND_H

#include <cstdint>
#include <iosfwd>
#include <string>

#include "expr/theory_id.h"

namespace quzo::internal
{

namespace kind
{

/**
 * The kind of a node. Kind 0 is the null node's kind; -1 is the undefined
 * kind (a node value stores it as the all-ones 10-bit field); LAST_KIND bounds
 * every kind table. The numbers are fixed: they are stored in node values and
 * printed in diagnostics.
 */
enum Kind_t : int32_t
{
  UNDEFINED_KIND = -1,
  NULL_KIND = 0,
#define QUZO_KIND(NAME, ...) NAME,
#include "expr/kinds.def"
  LAST_KIND
};

}  // namespace kind

using Kind = kind::Kind_t;

/* The numbers that other code and stored data rely on. */
static_assert(kind::LAST_KIND == 378, "kind table must have 377 kinds");
static_assert(kind::SORT_TYPE == 1 && kind::EQUAL == 5 && kind::AND == 22 &&
                  kind::APPLY_UF == 27 && kind::CONST_RATIONAL == 71 &&
                  kind::CONST_INTEGER == 72 && kind::PI == 84 &&
                  kind::BITVECTOR_TYPE == 87 &&
                  kind::FINITE_FIELD_TYPE == 151 &&
                  kind::CONST_FLOATINGPOINT == 157 && kind::ARRAY_TYPE == 214 &&
                  kind::CONSTRUCTOR_TYPE == 220 && kind::SEP_NIL == 246 &&
                  kind::SET_EMPTY == 252 && kind::BAG_EMPTY == 288 &&
                  kind::STRING_CONCAT == 315 && kind::FORALL == 365 &&
                  kind::INST_PATTERN_LIST == 377,
              "kind numbers are fixed");

/** The built-in types held by TYPE_CONSTANT nodes. */
enum TypeConstant : uint32_t
{
#define QUZO_TYPE_CONSTANT(NAME, DESC, THEORY) NAME,
#include "expr/type_constants.def"
  LAST_TYPE
};

static_assert(LAST_TYPE == 11 && BOOLEAN_TYPE == 2 && INTEGER_TYPE == 4,
              "type constant numbers are fixed");

namespace kind
{

/**
 * The printed name of a kind as static text: "UNDEFINED_KIND", "NULL", the
 * enumerator's name, "LAST_KIND", or "?" for any other value. Allocates
 * nothing.
 */
const char* toString(Kind k);
/** The same text as a string. */
std::string kindToString(Kind k);
/** The description of a type constant, or "UNKNOWN_TYPE_CONSTANT". */
const char* toString(TypeConstant tc);

/**
 * Writes a kind through the printer of the stream's output language: the
 * SMT-LIB printer writes the operator name, the tree printer the internal
 * name. (Declared in namespace kind so that argument-dependent lookup finds
 * it from every namespace.)
 */
std::ostream& operator<<(std::ostream& out, Kind k);

/** True exactly for AND, OR, ADD and MULT. */
bool isAssociative(Kind k);
/** True exactly for the binders WITNESS, LAMBDA, MATCH_BIND_CASE,
 * SET_COMPREHENSION, FORALL and EXISTS. */
bool isClosure(Kind k);

}  // namespace kind

/** Writes the description of a type constant (no printer involved). */
std::ostream& operator<<(std::ostream& out, TypeConstant tc);
/** The description of a type constant, found by argument-dependent lookup
 * (histograms over type constants print their keys with it). */
inline const char* toString(TypeConstant tc)
{
  return kind::toString(tc);
}

namespace theory
{

/**
 * The owning theory of a kind. Throws IllegalArgumentException ("bad kind")
 * for a value outside 1 to 377.
 */
TheoryId kindToTheoryId(Kind k);
/**
 * The owning theory of a type constant. Throws IllegalArgumentException
 * ("bad type constant") for a value above 10.
 */
TheoryId typeConstantToTheoryId(TypeConstant tc);

}  // namespace theory

}  // namespace quzo::internal

#endif
