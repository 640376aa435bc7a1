/*
 * Inference identifiers: the name carried by every conflict, lemma, internal
 * fact and propagation that a theory sends. They are counted per identifier
 * in statistics, weighed by the resource manager, and travel in proofs as
 * integer constants holding their number. Generated from inference_id.def.
 */
#ifndef QUZO__THEORY__INFERENCE_ID_H
#define QUZO__THEORY__INFERENCE_ID_H

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

#include "expr/node.h"

namespace quzo::internal
{

class NodeManager;
class ResourceManager;

namespace theory
{

enum class InferenceId : uint32_t
{
#define QUZO_INFERENCE(NAME) NAME,
#include "theory/inference_id.def"
};

/** The number of identifiers; UNSPECIFIED is the last one. */
inline constexpr uint32_t kNumInferenceIds =
    static_cast<uint32_t>(InferenceId::UNSPECIFIED) + 1;
static_assert(kNumInferenceIds == 393,
              "inference numbers are part of the data");
static_assert(static_cast<uint32_t>(InferenceId::EQ_CONSTANT_MERGE) == 2);
static_assert(static_cast<uint32_t>(InferenceId::EXTT_SIMPLIFY) == 7);
static_assert(static_cast<uint32_t>(InferenceId::ARITH_BLACK_BOX) == 8);
static_assert(static_cast<uint32_t>(InferenceId::PLUGIN_LEMMA) == 391);

/**
 * The printed name: the enumerator, "?" for UNSPECIFIED and "?Unhandled" for
 * a number outside the enumeration.
 */
const char* toString(InferenceId id);
std::ostream& operator<<(std::ostream& out, InferenceId id);

/** The identifier printed as name, if any (UNSPECIFIED is found as "?"). */
std::optional<InferenceId> inferenceIdFromName(std::string_view name);

/**
 * The integer constant holding the identifier's number, made by the calling
 * thread's node manager (nm is the caller's, which is that same manager).
 */
Node mkInferenceIdConst(NodeManager* nm, InferenceId id);

/**
 * Reads an identifier back from an integer constant: true when n is a
 * non-negative integer constant that fits in 32 bits (any such number is
 * accepted, also one beyond the enumeration); otherwise false and id is left
 * unchanged.
 */
bool getInferenceId(TNode n, InferenceId& id);

}  // namespace theory

/**
 * Spends the resource weight of an inference identifier and counts it in the
 * resource manager's statistics of inferences.
 */
void spendResource(ResourceManager& rm, theory::InferenceId id);

}  // namespace quzo::internal

#endif
