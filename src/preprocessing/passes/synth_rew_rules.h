/*
 * The pass "synth-rr" and the grammars it stands for. Applied, the pass
 * changes nothing. Its static operations build, for each type of a term of
 * the input (without binders), a sygus grammar whose terms follow the
 * shapes of the input's subterms, where a subterm may also be replaced by a
 * grammar variable of its type; find-synth for rewrite rules over the input
 * enumerates these grammars.
 */
#ifndef QUZO__PREPROCESSING__PASSES__SYNTH_REW_RULES_H
#define QUZO__PREPROCESSING__PASSES__SYNTH_REW_RULES_H

#include <cstdint>
#include <map>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"
#include "preprocessing/preprocessing_pass.h"

namespace quzo::internal::preprocessing::passes
{

class SynthRewRulesPass : public PreprocessingPass
{
 public:
  explicit SynthRewRulesPass(PreprocessingPassContext* preprocContext);

  /** The grammar types of buildTermGrammars, in the order of their types. */
  static std::vector<TypeNode> grammarsFromAssertions(
      Env& env, const std::vector<Node>& assertions, uint64_t nvars);
  /**
   * For each type of a canonical usable subterm of the assertions, the
   * sygus datatype type of its top-level grammar, with nvars grammar
   * variables per type (1 when 0). Empty when there is no usable term or
   * no grammar variable.
   */
  static std::map<TypeNode, TypeNode> buildTermGrammars(
      Env& env, const std::vector<Node>& assertions, uint64_t nvars);

 protected:
  /** Changes nothing. */
  PreprocessingPassResult applyInternal(
      AssertionPipeline* assertionsToPreprocess) override;
};

}  // namespace quzo::internal::preprocessing::passes

#endif
