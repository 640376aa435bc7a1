/* The pass registry, filled from the pass table. */
#include "preprocessing/preprocessing_pass_registry.h"

#include <memory>
#include <type_traits>

#include "preprocessing/passes/apply_substs.h"
#include "preprocessing/passes/ff_disjunctive_bit.h"
#include "preprocessing/passes/non_clausal_simp.h"
#include "preprocessing/passes/quantifiers_preprocess.h"
#include "preprocessing/passes/rewrite.h"
#include "preprocessing/passes/static_learning.h"
#include "preprocessing/passes/static_rewrite.h"
#include "preprocessing/passes/synth_rew_rules.h"
#include "preprocessing/passes/theory_preprocess.h"
#include "preprocessing/passes/placeholder_pass.h"
#include "support/check.h"
#include "support/exception.h"

namespace quzo::internal::preprocessing
{

namespace
{

/**
 * Makes a pass of class P. A class whose constructor also takes its name
 * (bit-vector Gaussian elimination) is given the registered name.
 */
template <class P>
PreprocessingPassFactory makeFactory(const char* name)
{
  return [name](PreprocessingPassContext* ppCtx) -> PreprocessingPass*
  {
    if constexpr (std::is_constructible_v<P, PreprocessingPassContext*,
                                          const std::string&>)
    {
      return new P(ppCtx, name);
    }
    else
    {
      (void)name;
      return new P(ppCtx);
    }
  };
}

constexpr size_t kPassCount = 0
#define QUZO_PREPROCESSING_PASS(Class, name, status) +1
#include "preprocessing/preprocessing_passes.def"
#undef QUZO_PREPROCESSING_PASS
    ;
static_assert(kPassCount == 35, "the pass table lists every pass once");

}  // namespace

PreprocessingPassRegistry& PreprocessingPassRegistry::getInstance()
{
  // Freed when the thread ends.
  thread_local std::unique_ptr<PreprocessingPassRegistry> instance(
      new PreprocessingPassRegistry());
  return *instance;
}

PreprocessingPassRegistry::PreprocessingPassRegistry()
{
#define QUZO_PREPROCESSING_PASS(Class, name, status) \
  registerPassInfo(name, makeFactory<passes::Class>(name));
#include "preprocessing/preprocessing_passes.def"
#undef QUZO_PREPROCESSING_PASS
}

void PreprocessingPassRegistry::registerPassInfo(
    const std::string& name, PreprocessingPassFactory factory)
{
  AlwaysAssert(d_ppInfo.find(name) == d_ppInfo.end())
      << "preprocessing pass registered twice: " << name;
  d_ppInfo.emplace(name, std::move(factory));
}

bool PreprocessingPassRegistry::hasPass(const std::string& name) const
{
  return d_ppInfo.find(name) != d_ppInfo.end();
}

std::vector<std::string> PreprocessingPassRegistry::getAvailablePasses() const
{
  std::vector<std::string> names;
  names.reserve(d_ppInfo.size());
  // The map is ordered by std::string comparison, which is byte-wise.
  for (const auto& entry : d_ppInfo)
  {
    names.push_back(entry.first);
  }
  return names;
}

PreprocessingPass* PreprocessingPassRegistry::createPass(
    PreprocessingPassContext* ppCtx, const std::string& name) const
{
  auto it = d_ppInfo.find(name);
  if (it == d_ppInfo.end())
  {
    throw Exception("unknown preprocessing pass \"" + name + "\"");
  }
  return it->second(ppCtx);
}

}  // namespace quzo::internal::preprocessing
