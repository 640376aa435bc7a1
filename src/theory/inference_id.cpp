/* Names of the inference identifiers and their use as proof constants. */
#include "theory/inference_id.h"

#include <ostream>

#include "expr/node_manager.h"
#include "util/rational.h"
#include "util/resource_manager.h"

namespace quzo::internal
{
namespace theory
{

namespace
{

constexpr const char* s_names[] = {
#define QUZO_INFERENCE(NAME) #NAME,
#define QUZO_INFERENCE_PRINTED(NAME, PRINTED) PRINTED,
#include "theory/inference_id.def"
};
static_assert(sizeof(s_names) / sizeof(s_names[0]) == kNumInferenceIds);

/** Lets resource weights name inference identifiers ("ARITH_UNATE=5"). */
std::optional<uint32_t> resolveInferenceName(std::string_view name)
{
  std::optional<InferenceId> id = inferenceIdFromName(name);
  if (!id) return std::nullopt;
  return static_cast<uint32_t>(*id);
}

const bool s_resolverInstalled =
    (ResourceManager::setInferenceNameResolver(resolveInferenceName), true);

}  // namespace

const char* toString(InferenceId id)
{
  uint32_t i = static_cast<uint32_t>(id);
  return i < kNumInferenceIds ? s_names[i] : "?Unhandled";
}

std::ostream& operator<<(std::ostream& out, InferenceId id)
{
  return out << toString(id);
}

std::optional<InferenceId> inferenceIdFromName(std::string_view name)
{
  (void)s_resolverInstalled;
  for (uint32_t i = 0; i < kNumInferenceIds; ++i)
  {
    if (name == s_names[i]) return static_cast<InferenceId>(i);
  }
  return std::nullopt;
}

Node mkInferenceIdConst(NodeManager* nm, InferenceId id)
{
  (void)nm;
  return NodeManager::currentNodeManager()->mkConstInt(
      Rational(static_cast<uint32_t>(id)));
}

bool getInferenceId(TNode n, InferenceId& id)
{
  if (n.isNull() || n.getKind() != kind::CONST_INTEGER) return false;
  const Rational& r = n.getConst<Rational>();
  if (!r.isIntegral() || r.sgn() < 0) return false;
  Integer num = r.getNumerator();
  if (!num.fitsUnsignedInt()) return false;
  id = static_cast<InferenceId>(num.getUnsignedInt());
  return true;
}

}  // namespace theory

void spendResource(ResourceManager& rm, theory::InferenceId id)
{
  rm.spendInference(static_cast<uint32_t>(id));
}

}  // namespace quzo::internal
