/*
 * Hashing helpers shared by the value classes and the hash tables.
 *
 * The mixing step is 64-bit FNV-1a applied to whole 64-bit words: starting
 * from the offset basis, each word is XORed into the state and the state is
 * multiplied by the FNV prime (modulo 2^64). The bit-vector, finite-field and
 * pair hashes all use exactly this mix, so their values are fixed here once.
 */
#ifndef QUZO__UTIL__HASH_H
#define QUZO__UTIL__HASH_H

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace quzo::internal
{

namespace fnv1a
{

/** The 64-bit FNV offset basis. */
inline constexpr uint64_t kOffsetBasis = 0xcbf29ce484222325ULL;
/** The 64-bit FNV prime. */
inline constexpr uint64_t kPrime = 0x100000001b3ULL;

/** One FNV-1a step over a whole 64-bit word: (h XOR v) * prime. */
inline constexpr uint64_t fnv1a_64(uint64_t v, uint64_t h = kOffsetBasis)
{
  return (h ^ v) * kPrime;
}

}  // namespace fnv1a

/**
 * Hash of a pair: FNV-1a over the two component hashes, first then second.
 * The standard hash of an unsigned integer is the integer itself, so a pair
 * of plain indices hashes to fnv1a(fnv1a(basis, first), second).
 */
template <class T, class U, class HashT = std::hash<T>,
          class HashU = std::hash<U>>
struct PairHashFunction
{
  size_t operator()(const std::pair<T, U>& p) const
  {
    uint64_t h = fnv1a::fnv1a_64(static_cast<uint64_t>(HashT()(p.first)));
    return static_cast<size_t>(
        fnv1a::fnv1a_64(static_cast<uint64_t>(HashU()(p.second)), h));
  }
};

}  // namespace quzo::internal

#endif
