/*
 * The kind tables and the names of the public kinds and sort kinds. Every
 * table is a constant array indexed by the key's value, built at compile
 * time from the .def files, so that nothing depends on the order of static
 * initialisation and every lookup is one index operation.
 */
#include "interface/kind_tables.h"

#include <array>
#include <limits>
#include <ostream>

#include "expr/type_node.h"
#include "interface/check.h"

namespace quzo::internal
{

namespace
{

using PublicKind = quzo::Kind;
using PublicSortKind = quzo::SortKind;

/* ---- Public kind to internal kind and name ---- */

struct KindEntry
{
  Kind d_internal;
  const char* d_name;
  bool d_reverse;
};

constexpr int32_t kFirstKind = -2;
constexpr KindEntry s_kindTable[] = {
    {kind::UNDEFINED_KIND, "INTERNAL_KIND", false},
#define QUZO_API_KIND(name, internalKind, reverse) \
  {kind::internalKind, #name, reverse},
#include "interface/quzo_kind.def"
#undef QUZO_API_KIND
};
constexpr int32_t kNumKinds =
    static_cast<int32_t>(std::size(s_kindTable));
static_assert(kNumKinds == 291, "the public kind table has 291 entries");
static_assert(kFirstKind + kNumKinds - 1 ==
                  static_cast<int32_t>(PublicKind::LAST_KIND),
              "the kind table ends at LAST_KIND");

const KindEntry* kindEntry(PublicKind k)
{
  int32_t i = static_cast<int32_t>(k) - kFirstKind;
  return i >= 0 && i < kNumKinds ? &s_kindTable[i] : nullptr;
}

/* ---- Public sort kind to internal kind and name ---- */

struct SortKindEntry
{
  Kind d_internal;
  TypeConstant d_typeConstant;
  const char* d_name;
};

constexpr int32_t kFirstSortKind = -2;
constexpr SortKindEntry s_sortKindTable[] = {
    {kind::UNDEFINED_KIND, LAST_TYPE, "INTERNAL_SORT_KIND"},
#define QUZO_API_SORT_KIND(name, internalKind, typeConstant) \
  {kind::internalKind, typeConstant, #name},
#include "interface/quzo_sort_kind.def"
#undef QUZO_API_SORT_KIND
};
constexpr int32_t kNumSortKinds =
    static_cast<int32_t>(std::size(s_sortKindTable));
static_assert(kNumSortKinds == 23, "the public sort kind table has 23 rows");

const SortKindEntry* sortKindEntry(PublicSortKind k)
{
  int32_t i = static_cast<int32_t>(k) - kFirstSortKind;
  return i >= 0 && i < kNumSortKinds ? &s_sortKindTable[i] : nullptr;
}

/* ---- Indexed kinds ---- */

struct IndexedKindEntry
{
  PublicKind d_kind;
  Kind d_operatorKind;
  int32_t d_numIndices;
  bool d_integerIndexed;
};

constexpr IndexedKindEntry s_indexedKinds[] = {
#define QUZO_API_INDEXED_KIND(k, operatorKind, numIndices, integerIndexed) \
  {PublicKind::k, kind::operatorKind, numIndices, integerIndexed},
#include "interface/quzo_indexed_kind.def"
#undef QUZO_API_INDEXED_KIND
};
static_assert(std::size(s_indexedKinds) == 28, "28 kinds carry indices");

const IndexedKindEntry* indexedKindEntry(PublicKind k)
{
  for (const IndexedKindEntry& e : s_indexedKinds)
  {
    if (e.d_kind == k) return &e;
  }
  return nullptr;
}

/* ---- Internal kind to public kind ---- */

/* Indexed by internal kind + 1, so that UNDEFINED_KIND (-1) has a slot. */
constexpr size_t kInternalSlots = kind::LAST_KIND + 2;
constexpr int32_t kNoEntry = std::numeric_limits<int32_t>::min();

/** A map from internal kind to a public value, with its number of entries. */
struct ReverseTable
{
  std::array<int32_t, kInternalSlots> d_value{};
  size_t d_entries = 0;

  constexpr ReverseTable()
  {
    for (int32_t& v : d_value) v = kNoEntry;
  }
  /** Adds an entry unless the key has one already (the first one stays). */
  constexpr void add(Kind internal, int32_t value)
  {
    int32_t& slot = d_value[internal + 1];
    if (slot == kNoEntry)
    {
      slot = value;
      ++d_entries;
    }
  }
  /** The value of k, or missing when k has no entry. */
  constexpr int32_t lookup(Kind k, int32_t missing) const
  {
    if (k < kind::UNDEFINED_KIND || k > kind::LAST_KIND) return missing;
    int32_t v = d_value[k + 1];
    return v == kNoEntry ? missing : v;
  }
};

/* The entries in the order the table lists them; a key that is already
 * present keeps its first entry. */
constexpr ReverseTable buildReverseKindTable()
{
  ReverseTable t;
  auto add = [&t](Kind internal, PublicKind pub)
  { t.add(internal, static_cast<int32_t>(pub)); };
  for (int32_t i = 0; i < kNumKinds; ++i)
  {
    if (s_kindTable[i].d_reverse)
    {
      add(s_kindTable[i].d_internal, static_cast<PublicKind>(i + kFirstKind));
    }
  }
  for (const IndexedKindEntry& e : s_indexedKinds)
  {
    add(e.d_operatorKind, e.d_kind);
  }
  add(kind::NONLINEAR_MULT, PublicKind::MULT);
  add(kind::FLOATINGPOINT_TO_UBV_TOTAL_OP, PublicKind::INTERNAL_KIND);
  add(kind::FLOATINGPOINT_TO_UBV_TOTAL, PublicKind::INTERNAL_KIND);
  add(kind::FLOATINGPOINT_TO_SBV_TOTAL_OP, PublicKind::INTERNAL_KIND);
  add(kind::FLOATINGPOINT_TO_SBV_TOTAL, PublicKind::INTERNAL_KIND);
  add(kind::FLOATINGPOINT_TO_REAL_TOTAL, PublicKind::INTERNAL_KIND);
  return t;
}

constexpr ReverseTable s_internalToKind = buildReverseKindTable();
static_assert(s_internalToKind.d_entries == 310,
              "the internal-to-public kind table has 310 entries");

constexpr ReverseTable buildReverseSortKindTable()
{
  ReverseTable t;
  /* Skips INTERNAL_SORT_KIND, the built-in sorts (their kind comes from the
   * type constant) and LAST_SORT_KIND. */
  for (int32_t i = 1; i < kNumSortKinds; ++i)
  {
    Kind internal = s_sortKindTable[i].d_internal;
    if (internal == kind::TYPE_CONSTANT || internal == kind::LAST_KIND)
    {
      continue;
    }
    t.add(internal, i + kFirstSortKind);
  }
  return t;
}

constexpr ReverseTable s_internalToSortKind =
    buildReverseSortKindTable();
static_assert(s_internalToSortKind.d_entries == 15,
              "the internal-to-public sort kind table has 15 entries");

/* ---- Rounding modes ---- */

struct RoundingModeEntry
{
  RoundingMode d_internal;
  const char* d_name;
};

constexpr RoundingModeEntry s_roundingModes[] = {
#define QUZO_API_ROUNDING_MODE(name, printed, internalMode) \
  {RoundingMode::internalMode, printed},
#include "interface/quzo_rounding_mode.def"
#undef QUZO_API_ROUNDING_MODE
};
static_assert(std::size(s_roundingModes) == kNumRoundingModes,
              "every rounding mode has a public value");

}  // namespace

Kind toInternalKind(PublicKind k)
{
  const KindEntry* e = kindEntry(k);
  return e == nullptr ? kind::UNDEFINED_KIND : e->d_internal;
}

PublicKind toInterfaceKind(Kind k)
{
  return static_cast<PublicKind>(s_internalToKind.lookup(
      k, static_cast<int32_t>(PublicKind::INTERNAL_KIND)));
}

Kind toInternalSortKind(PublicSortKind k)
{
  const SortKindEntry* e = sortKindEntry(k);
  return e == nullptr ? kind::UNDEFINED_KIND : e->d_internal;
}

PublicSortKind toInterfaceSortKind(Kind k)
{
  return static_cast<PublicSortKind>(s_internalToSortKind.lookup(
      k, static_cast<int32_t>(PublicSortKind::INTERNAL_SORT_KIND)));
}

PublicSortKind sortKindOfType(const TypeNode& type)
{
  if (type.getKind() != kind::TYPE_CONSTANT)
  {
    return toInterfaceSortKind(type.getKind());
  }
  TypeConstant tc = type.getConst<TypeConstant>();
  for (int32_t i = 0; i < kNumSortKinds; ++i)
  {
    if (s_sortKindTable[i].d_internal == kind::TYPE_CONSTANT &&
        s_sortKindTable[i].d_typeConstant == tc)
    {
      return static_cast<PublicSortKind>(i + kFirstSortKind);
    }
  }
  return PublicSortKind::INTERNAL_SORT_KIND;
}

bool isIndexedKind(PublicKind k) { return indexedKindEntry(k) != nullptr; }

Kind toInternalOperatorKind(PublicKind k)
{
  const IndexedKindEntry* e = indexedKindEntry(k);
  QUZO_API_CHECK(e != nullptr) << "invalid kind '" << k
                               << "', expected a kind of indexed operators";
  return e->d_operatorKind;
}

int32_t numIndicesOfKind(PublicKind k)
{
  const IndexedKindEntry* e = indexedKindEntry(k);
  return e == nullptr ? 0 : e->d_numIndices;
}

bool isIntegerIndexedKind(PublicKind k)
{
  const IndexedKindEntry* e = indexedKindEntry(k);
  return e != nullptr && e->d_integerIndexed;
}

RoundingMode toInternalRoundingMode(quzo::RoundingMode rm)
{
  int32_t i = static_cast<int32_t>(rm);
  QUZO_API_CHECK(i >= 0 && i < static_cast<int32_t>(kNumRoundingModes))
      << "unhandled enum value '" << i << "' encountered";
  return s_roundingModes[i].d_internal;
}

quzo::RoundingMode toInterfaceRoundingMode(RoundingMode rm)
{
  for (size_t i = 0; i < kNumRoundingModes; ++i)
  {
    if (s_roundingModes[i].d_internal == rm)
    {
      return static_cast<quzo::RoundingMode>(i);
    }
  }
  Unreachable() << "no public value for an internal rounding mode";
}

}  // namespace quzo::internal

namespace quzo
{

std::string kindToString(Kind k)
{
  const internal::KindEntry* e = internal::kindEntry(k);
  return e == nullptr ? "Kind::UNDEFINED_KIND" : e->d_name;
}

std::ostream& operator<<(std::ostream& out, Kind k)
{
  return out << std::to_string(k);
}

std::string sortKindToString(SortKind k)
{
  const internal::SortKindEntry* e = internal::sortKindEntry(k);
  return e == nullptr ? "Kind::UNDEFINED_SORT_KIND" : e->d_name;
}

std::ostream& operator<<(std::ostream& out, SortKind k)
{
  return out << std::to_string(k);
}

}  // namespace quzo

namespace std
{

std::string to_string(quzo::Kind k)
{
  const quzo::internal::KindEntry* e = quzo::internal::kindEntry(k);
  return e == nullptr ? "UNDEFINED_KIND" : e->d_name;
}

std::string to_string(quzo::SortKind k)
{
  const quzo::internal::SortKindEntry* e = quzo::internal::sortKindEntry(k);
  return e == nullptr ? "UNDEFINED_SORT_KIND" : e->d_name;
}

}  // namespace std
