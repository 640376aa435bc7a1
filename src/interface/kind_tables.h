/*
 * Conversions between the public kinds, sort kinds and rounding modes and
 * the solver's internal ones (internal to the library). The tables are
 * generated at compile time from quzo_kind.def, quzo_sort_kind.def,
 * quzo_indexed_kind.def and quzo_rounding_mode.def; they are read-only and
 * safe to read from any thread. Each conversion is one array lookup.
 */
#ifndef QUZO__INTERFACE__KIND_TABLES_H
#define QUZO__INTERFACE__KIND_TABLES_H

#include "expr/kind.h"
#include "interface/quzo_kind.h"
#include "interface/quzo_types.h"
#include "util/roundingmode.h"

namespace quzo::internal
{

class TypeNode;

/** The internal kind of a public kind; UNDEFINED_KIND for a value outside. */
Kind toInternalKind(quzo::Kind k);
/**
 * The public kind of an internal kind; INTERNAL_KIND when it has none. An
 * internal operator constant of an indexed kind (BITVECTOR_EXTRACT_OP)
 * converts to the kind of its applications (BITVECTOR_EXTRACT).
 */
quzo::Kind toInterfaceKind(Kind k);
/** The internal type kind of a public sort kind; UNDEFINED_KIND outside. */
Kind toInternalSortKind(quzo::SortKind k);
/** The public sort kind of an internal type kind; INTERNAL_SORT_KIND else. */
quzo::SortKind toInterfaceSortKind(Kind k);
/**
 * The sort kind of a type: for a built-in type (TYPE_CONSTANT) decided by its
 * type constant, INTERNAL_SORT_KIND for the constants without a sort kind;
 * else toInterfaceSortKind of the type's kind.
 */
quzo::SortKind sortKindOfType(const TypeNode& type);

/** Whether the operators of k carry indices. */
bool isIndexedKind(quzo::Kind k);
/**
 * The internal kind of the constant that holds the indices of an operator of
 * the indexed kind k. Raises QUZOApiException for a kind that is not
 * indexed.
 */
Kind toInternalOperatorKind(quzo::Kind k);
/**
 * The number of indices of the operators of an indexed kind: 1 or 2, or -1
 * when they carry a list of any length; 0 for any other kind.
 */
int32_t numIndicesOfKind(quzo::Kind k);
/** Whether k is one of the 17 kinds whose indices are unsigned integers
 * read by the generic operator construction. */
bool isIntegerIndexedKind(quzo::Kind k);

/**
 * The internal rounding mode of a public one. Raises QUZOApiException
 * "unhandled enum value '<value>' encountered" for a value outside 0 to 4.
 */
RoundingMode toInternalRoundingMode(quzo::RoundingMode rm);
/** The public rounding mode of an internal one (all five have one). */
quzo::RoundingMode toInterfaceRoundingMode(RoundingMode rm);

}  // namespace quzo::internal

#endif
