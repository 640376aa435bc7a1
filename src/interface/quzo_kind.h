/*
 * The public kinds of terms (Kind) and of sorts (SortKind). They are numbered
 * independently of the solver's internal kinds; the interface converts
 * between the two only through the tables generated from quzo_kind.def and
 * quzo_sort_kind.def, never by number.
 */
#ifndef QUZO__INTERFACE__QUZO_KIND_H
#define QUZO__INTERFACE__QUZO_KIND_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace quzo
{

/**
 * The kind of a term or operator, values -2 to 288 without gaps.
 * INTERNAL_KIND is reported for an internal kind without a public
 * counterpart; term and operator construction accept only 0 to 287.
 */
enum class Kind : int32_t
{
  INTERNAL_KIND = -2,
#define QUZO_API_KIND(name, internalKind, reverse) name,
#include "interface/quzo_kind.def"
#undef QUZO_API_KIND
};

static_assert(static_cast<int32_t>(Kind::UNDEFINED_KIND) == -1 &&
                  static_cast<int32_t>(Kind::NULL_TERM) == 0 &&
                  static_cast<int32_t>(Kind::EQUAL) == 2 &&
                  static_cast<int32_t>(Kind::BITVECTOR_EXTRACT) == 102 &&
                  static_cast<int32_t>(Kind::SEQ_CONCAT) == 263 &&
                  static_cast<int32_t>(Kind::LAST_KIND) == 288,
              "public kind numbers are fixed");

/** The kind of a sort, values -2 to 20 without gaps. */
enum class SortKind : int32_t
{
  INTERNAL_SORT_KIND = -2,
#define QUZO_API_SORT_KIND(name, internalKind, typeConstant) name,
#include "interface/quzo_sort_kind.def"
#undef QUZO_API_SORT_KIND
};

static_assert(static_cast<int32_t>(SortKind::NULL_SORT) == 0 &&
                  static_cast<int32_t>(SortKind::BOOLEAN_SORT) == 4 &&
                  static_cast<int32_t>(SortKind::BITVECTOR_SORT) == 5 &&
                  static_cast<int32_t>(SortKind::LAST_SORT_KIND) == 20,
              "public sort kind numbers are fixed");

/**
 * The name of a kind ("EQUAL"); "Kind::UNDEFINED_KIND" for a value outside
 * the enumeration.
 */
std::string kindToString(Kind k);
/** Writes std::to_string(k). */
std::ostream& operator<<(std::ostream& out, Kind k);

/**
 * The name of a sort kind ("BOOLEAN_SORT"); "Kind::UNDEFINED_SORT_KIND" for
 * a value outside the enumeration.
 */
std::string sortKindToString(SortKind k);
/** Writes std::to_string(k). */
std::ostream& operator<<(std::ostream& out, SortKind k);

}  // namespace quzo

namespace std
{

/** The name of a kind; "UNDEFINED_KIND" for a value outside it. */
std::string to_string(quzo::Kind k);
/** The name of a sort kind; "UNDEFINED_SORT_KIND" for a value outside it. */
std::string to_string(quzo::SortKind k);

/** A kind hashes to its value, sign-extended. */
template <>
struct hash<quzo::Kind>
{
  size_t operator()(quzo::Kind k) const
  {
    return static_cast<size_t>(static_cast<int64_t>(k));
  }
};

/** A sort kind hashes to its value, sign-extended. */
template <>
struct hash<quzo::SortKind>
{
  size_t operator()(quzo::SortKind k) const
  {
    return static_cast<size_t>(static_cast<int64_t>(k));
  }
};

}  // namespace std

#endif
