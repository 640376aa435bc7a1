/*
 * Option defaulting, last phase: refusals for incremental solving, unsat
 * cores and models, defaults by the finalised logic (simplification,
 * theory-of mode, symmetry breaking, arithmetic and SAT-level settings),
 * the owner of uninterpreted sorts and the decision mode.
 */
#include <ostream>
#include <sstream>

#include "options/modes.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "smt/env.h"
#include "smt/set_defaults.h"
#include "theory/logic_info.h"

namespace quzo::internal::smt
{

void SetDefaults::applyLastPhase(const LogicInfo& logic, Options& opts) const
{
  using namespace theory;
  options::SmtRecord& smt = opts.write_smt();
  options::BvRecord& bv = opts.write_bv();
  options::ArithRecord& arith = opts.write_arith();
  const bool quantified = logic.isQuantified();
  const bool hasArith = logic.isTheoryEnabled(THEORY_ARITH);
  const bool hasArrays = logic.isTheoryEnabled(THEORY_ARRAYS);
  const bool hasBv = logic.isTheoryEnabled(THEORY_BV);
  const bool hasUf = logic.isTheoryEnabled(THEORY_UF);
  const bool pureArith = logic.isPure(THEORY_ARITH);
  const bool nonLinearArith = hasArith && !logic.isLinear();

  setForced(smt.produceAssertions, true, "produce-assertions", "true",
            "always enabled");
  if (smt.solveBvAsInt != options::SolveBVAsIntMode::OFF)
  {
    setForced(bv.bvToBool, true, "bv-to-bool", "true", "solve-bv-as-int");
  }
  if (opts.base.incremental)
  {
    std::stringstream reason, suggest;
    if (conflictsWithIncremental(logic, opts, reason, suggest))
    {
      throw FatalOptionException(reason.str()
                                 + " not supported with incremental solving. "
                                 + suggest.str());
    }
  }
  if (smt.produceUnsatCores)
  {
    std::stringstream reason;
    if (conflictsWithUnsatCores(opts, reason))
    {
      throw FatalOptionException(reason.str()
                                 + " not supported with unsat cores");
    }
  }
  else
  {
    if (!opts.base.incremental)
    {
      bool uncSimp = !quantified && !smt.produceModels
                     && !smt.produceAssignments && !smt.checkModels
                     && hasArrays && hasBv && !hasArith;
      setUnlessUser(smt.unconstrainedSimp, smt.unconstrainedSimpWasSetByUser,
                    uncSimp, "unconstrained-simp", computedText(uncSimp),
                    "logic and options");
    }
    options::SimplificationMode simp =
        logic.isPure(THEORY_BOOL) && !quantified
            ? options::SimplificationMode::NONE
            : options::SimplificationMode::BATCH;
    setUnlessUser(smt.simplification, smt.simplificationWasSetByUser, simp,
                  "simplification", modeText(simp), "logic");
  }
  if (opts.quantifiers.cegqiBv && quantified
      && bv.boolToBv != options::BoolToBVMode::OFF)
  {
    if (bv.boolToBvWasSetByUser)
    {
      throw FatalOptionException(
          "bool-to-bv != off not supported with CEGQI BV for quantified "
          "logics");
    }
    setForced(bv.boolToBv, options::BoolToBVMode::OFF, "bool-to-bv", "off",
              "cegqiBv");
  }
  if ((smt.produceAssignments || usesSynthesis(opts)) && !smt.produceModels)
  {
    setForced(smt.produceModels, true, "produce-models", "true",
              "produce assignments or sygus");
  }
  if (smt.iteSimp && !smt.earlyIteRemovalWasSetByUser)
  {
    setForced(smt.earlyIteRemoval, true, "early-ite-removal", "true",
              "doITESimp");
  }
  if (logic.isSharingEnabled() && !hasBv
      && !logic.isTheoryEnabled(THEORY_STRINGS)
      && !logic.isTheoryEnabled(THEORY_SETS)
      && !logic.isTheoryEnabled(THEORY_BAGS) && !(nonLinearArith && !quantified))
  {
    options::TheoryRecord& th = opts.write_theory();
    setUnlessUser(th.theoryofMode, th.theoryofModeWasSetByUser,
                  options::TheoryOfMode::TERM, "theoryof-mode",
                  modeText(options::TheoryOfMode::TERM), "logic");
  }
  options::UfRecord& uf = opts.write_uf();
  if (uf.symmetryBreaker)
  {
    bool sb = logic.isPure(THEORY_UF) && !quantified && !opts.base.incremental
              && !usesAssumptionCores(opts);
    setUnlessUser(uf.symmetryBreaker, uf.symmetryBreakerWasSetByUser, sb,
                  "symmetry-breaker", computedText(sb), "logic and options");
  }
  bool ufOwnsSorts = !hasArrays || logic.isHigherOrder()
                     || opts.quantifiers.finiteModelFind
                     || (quantified && hasUf);
  d_env.setUninterpretedSortOwner(ufOwnsSorts ? THEORY_UF : THEORY_ARRAYS);
  bool withCare = !quantified && hasArrays && hasUf && hasBv;
  setUnlessUser(smt.simpWithCare, smt.simpWithCareWasSetByUser, withCare,
                "simp-with-care", computedText(withCare), "logic");
  options::ArraysRecord& arrays = opts.write_arrays();
  if (!quantified && hasArrays && hasUf && hasArith && arrays.arraysEagerIndex)
  {
    setUnlessUser(arrays.arraysEagerIndex, arrays.arraysEagerIndexWasSetByUser,
                  false, "arrays-eager-index", "false", "logic");
  }
  bool repeatSimp = !quantified && hasArrays && hasUf && hasBv
                    && !usesAssumptionCores(opts);
  setUnlessUser(smt.repeatSimp, smt.repeatSimpWasSetByUser, repeatSimp,
                "repeat-simp", computedText(repeatSimp), "logic");
  if (bv.bvSolver == options::BVSolver::BITBLAST && bv.bvPropagate)
  {
    setForced(bv.bvPropagate, false, "bv-propagate", "false",
              "bitblast solver");
  }
  if (bv.boolToBv == options::BoolToBVMode::ALL && !hasBv)
  {
    if (bv.boolToBvWasSetByUser)
    {
      throw FatalOptionException(
          "bool-to-bv=all not supported for non-bitvector logics.");
    }
    setForced(bv.boolToBv, options::BoolToBVMode::OFF, "bool-to-bv", "off",
              "non-BV logic");
  }
  const bool pureQfArith = pureArith && !quantified;
  const bool diffLogic = pureArith && logic.isDifferenceLogic();
  bool rewriteEqs = pureQfArith && logic.isLinear();
  setUnlessUser(arith.arithRewriteEqualities,
                arith.arithRewriteEqualitiesWasSetByUser, rewriteEqs,
                "arith-rewrite-equalities", computedText(rewriteEqs), "logic");
  int64_t heuristicPivots =
      pureQfArith ? (diffLogic ? -1 : (logic.areIntegersUsed() ? 5 : 0)) : 5;
  setUnlessUser(arith.heuristicPivots, arith.heuristicPivotsWasSetByUser,
                heuristicPivots, "heuristic-pivots",
                std::to_string(heuristicPivots), "logic");
  uint64_t pivotThreshold = pureQfArith && diffLogic ? 16 : 2;
  setUnlessUser(arith.pivotThreshold, arith.pivotThresholdWasSetByUser,
                pivotThreshold, "pivot-threshold",
                std::to_string(pivotThreshold), "logic");
  int64_t orderPivots = pureQfArith ? 200 : -1;
  setUnlessUser(arith.standardEffortVariableOrderPivots,
                arith.standardEffortVariableOrderPivotsWasSetByUser,
                orderPivots, "standard-effort-variable-order-pivots",
                std::to_string(orderPivots), "logic");
  if (pureArith && !logic.areRealsUsed())
  {
    setForced(arith.nlExtTplanesInterleave, true, "nl-ext-tplanes-interleave",
              "true", "pure integer logic");
  }
  setUnlessUser(arith.nlRlvAssertBounds, arith.nlRlvAssertBoundsWasSetByUser,
                !quantified, "nl-rlv-assert-bounds", computedText(!quantified),
                "non-quantified logic");
  chooseDecisionMode(logic, opts);
  if (opts.theory.eeMode == options::EqEngineMode::CENTRAL
      && !arith.arithEqSolverWasSetByUser)
  {
    setForced(arith.arithEqSolver, true, "arith-eq-solver", "true",
              "central equality engine");
  }
  if (logic.isHigherOrder())
  {
    setForced(opts.write_theory().assignFunctionValues, true,
              "assign-function-values", "true", "higher-order logic");
  }
  applyQuantifierDefaults(logic, opts);
  if (isSynthesisInput(opts) && !opts.datatypes.dtShareSelWasSetByUser)
  {
    setForced(opts.write_datatypes().dtShareSel, true, "dt-share-sel", "true",
              "SyGuS");
  }
  bool basic = !(logic.isTheoryEnabled(THEORY_SETS)
                 || logic.isTheoryEnabled(THEORY_BAGS) || hasArrays
                 || logic.isTheoryEnabled(THEORY_STRINGS)
                 || logic.isTheoryEnabled(THEORY_DATATYPES) || quantified
                 || smt.produceModels || smt.produceAssignments
                 || smt.checkModels || nonLinearArith);
  options::PropRecord& prop = opts.write_prop();
  if (prop.minisatSimplification == options::MinisatSimpMode::ALL && !basic)
  {
    setUnlessUser(prop.minisatSimplification,
                  prop.minisatSimplificationWasSetByUser,
                  options::MinisatSimpMode::CLAUSE_ELIM,
                  "minisat-simplification",
                  modeText(options::MinisatSimpMode::CLAUSE_ELIM),
                  "non-basic logic");
  }
  if (nonLinearArith && arith.nlRlv != options::NlRlvMode::NONE)
  {
    setForced(opts.write_theory().relevanceFilter, true, "relevance-filter",
              "true", "nl relevance mode");
  }
  if (smt.produceModels || smt.produceAssignments || smt.checkModels)
  {
    setForced(arrays.arraysOptimizeLinear, false, "arrays-optimize-linear",
              "false", "models");
  }
  options::StringsRecord& strings = opts.write_strings();
  if (strings.stringsFmf)
  {
    setUnlessUser(strings.stringsProcessLoopMode,
                  strings.stringsProcessLoopModeWasSetByUser,
                  options::ProcessLoopMode::SIMPLE, "strings-process-loop-mode",
                  modeText(options::ProcessLoopMode::SIMPLE), "strings-fmf");
  }
  std::stringstream modelReason;
  if (conflictsWithModels(opts, modelReason))
  {
    struct ModelOption
    {
      bool& d_value;
      bool d_setByUser;
      const char* d_name;
      const char* d_suffix;
    };
    ModelOption modelOptions[] = {
        {smt.produceModels, smt.produceModelsWasSetByUser, "produce-models",
         " with model generation."},
        {smt.produceAssignments, smt.produceAssignmentsWasSetByUser,
         "produce-assignments", " with model generation (produce-assignments)."},
        {smt.checkModels, smt.checkModelsWasSetByUser, "check-models",
         " with model generation (check-models)."}};
    for (ModelOption& mo : modelOptions)
    {
      if (!mo.d_value) continue;
      if (mo.d_setByUser)
      {
        throw FatalOptionException("Cannot use " + modelReason.str()
                                   + mo.d_suffix);
      }
      setForced(mo.d_value, false, mo.d_name, "false", modelReason.str());
    }
  }
  if (bv.bitblast == options::BitblastMode::EAGER && !logic.isPure(THEORY_BV)
      && logic.getLogicString() != "QF_UFBV")
  {
    throw FatalOptionException(
        "Eager bit-blasting does not currently support theory combination "
        "with any theory other than UF. ");
  }
  if (arith.nlCov)
  {
    if (logic == LogicInfo("QF_UFNRA"))
    {
      setUnlessUser(arith.nlExt, arith.nlExtWasSetByUser,
                    options::NlExtMode::LIGHT, "nl-ext",
                    modeText(options::NlExtMode::LIGHT), "QF_UFNRA");
    }
    else if (!quantified && hasArith && logic.areRealsUsed()
             && !logic.areIntegersUsed() && !logic.areTranscendentalsUsed())
    {
      setUnlessUser(arith.nlExt, arith.nlExtWasSetByUser,
                    options::NlExtMode::LIGHT, "nl-ext",
                    modeText(options::NlExtMode::LIGHT), "logic with reals");
    }
    else
    {
      setUnlessUser(arith.nlCov, arith.nlCovWasSetByUser, false, "nl-cov",
                    "false",
                    "logic without reals, or involving integers or "
                    "quantifiers");
    }
  }
  if (hasArith && logic.areTranscendentalsUsed() && !arith.nlExtWasSetByUser)
  {
    setForced(arith.nlExt, options::NlExtMode::FULL, "nl-ext",
              modeText(options::NlExtMode::FULL), "logic with transcendentals");
  }
}

bool SetDefaults::conflictsWithModels(const Options& opts,
                                      std::ostream& reason) const
{
  if (opts.smt.unconstrainedSimpWasSetByUser && opts.smt.unconstrainedSimp)
  {
    reason << "unconstrained-simp";
    return true;
  }
  if (opts.smt.sortInference)
  {
    reason << "sort-inference";
    return true;
  }
  if (opts.prop.minisatSimplification == options::MinisatSimpMode::ALL)
  {
    reason << "minisat-simplification";
    return true;
  }
  if (opts.quantifiers.globalNegate)
  {
    reason << "global-negate";
    return true;
  }
  if (opts.arrays.arraysWeakEquiv)
  {
    reason << "arrays-weak-equiv";
    return true;
  }
  return false;
}

bool SetDefaults::conflictsWithIncremental(const LogicInfo& logic,
                                           Options& opts,
                                           std::ostream& reason,
                                           std::ostream& suggest) const
{
  const char* r = "incremental solving";
  if (d_env.hasSepHeap())
  {
    reason << "separation logic";
    return true;
  }
  options::SmtRecord& smt = opts.write_smt();
  if (smt.ackermann)
  {
    reason << "ackermann";
    return true;
  }
  if (smt.unconstrainedSimp)
  {
    if (smt.unconstrainedSimpWasSetByUser)
    {
      reason << "unconstrained simplification";
      return true;
    }
    setForced(smt.unconstrainedSimp, false, "unconstrained-simp", "false", r);
  }
  if (opts.bv.bitblast == options::BitblastMode::EAGER
      && !logic.isPure(theory::THEORY_BV))
  {
    reason << "eager bit-blasting in non-QF_BV logic";
    suggest << "Try --" << "bitblast" << "=" << options::BitblastMode::LAZY
            << ".";
    return true;
  }
  options::QuantifiersRecord& quant = opts.write_quantifiers();
  if (quant.sygusInference != options::SygusInferenceMode::OFF)
  {
    if (quant.sygusInferenceWasSetByUser)
    {
      reason << "sygus inference";
      return true;
    }
    setForced(quant.sygusInference, options::SygusInferenceMode::OFF,
              "sygus-inference", "off", r);
  }
  if (quant.sygusInst)
  {
    if (quant.sygusInstWasSetByUser)
    {
      reason << "sygus inst";
      return true;
    }
    setForced(quant.sygusInst, false, "sygus-inst", "false", r);
  }
  if (smt.solveIntAsBv != 0)
  {
    reason << "solveIntAsBV";
    return true;
  }
  if (smt.deepRestart != options::DeepRestartMode::NONE)
  {
    reason << "deep restarts";
    return true;
  }
  if (opts.parallel.computePartitions > 1)
  {
    reason << "compute partitions";
    return true;
  }
  if (opts.proof.proofLog)
  {
    reason << "proof logging";
    return true;
  }
  setForced(smt.sortInference, false, "sort-inference", "false", r);
  setForced(opts.write_uf().ufSsFairMonotone, false, "uf-ss-fair-monotone",
            "false", r);
  setForced(quant.globalNegate, false, "global-negate", "false", r);
  setForced(quant.cegqiNestedQe, false, "cegqi-nested-qe", "false", r);
  setForced(opts.write_arith().miplibTrick, false, "miplib-trick", "false", r);
  return false;
}

bool SetDefaults::conflictsWithUnsatCores(Options& opts,
                                          std::ostream& reason) const
{
  const char* r = "unsat cores";
  options::SmtRecord& smt = opts.write_smt();
  setForced(opts.write_prop().satSolver, options::SatSolverMode::MINISAT,
            "sat-solver", "options::SatSolverMode::MINISAT",
            "proofs and unsat cores not supported with CaDiCaL");
  if (smt.deepRestart != options::DeepRestartMode::NONE)
  {
    if (smt.deepRestartWasSetByUser)
    {
      reason << "deep restarts";
      return true;
    }
    setForced(smt.deepRestart, options::DeepRestartMode::NONE, "deep-restart",
              "none", r);
  }
  if (smt.learnedRewrite)
  {
    if (smt.learnedRewriteWasSetByUser)
    {
      reason << "learned rewrites";
      return true;
    }
    setForced(smt.learnedRewrite, false, "learned-rewrite", "false", r);
  }
  options::ArithRecord& arith = opts.write_arith();
  if (arith.pbRewrites)
  {
    if (arith.pbRewritesWasSetByUser)
    {
      reason << "pseudoboolean rewrites";
      return true;
    }
    setForced(arith.pbRewrites, false, "pb-rewrites", "false", r);
  }
  options::QuantifiersRecord& quant = opts.write_quantifiers();
  if (quant.globalNegate)
  {
    if (quant.globalNegateWasSetByUser)
    {
      reason << "global-negate";
      return true;
    }
    setForced(quant.globalNegate, false, "global-negate", "false", r);
  }
  if (smt.iteSimp)
  {
    reason << "ITE simp";
    return true;
  }
  return false;
}

void SetDefaults::chooseDecisionMode(const LogicInfo& logic,
                                     Options& opts) const
{
  using namespace theory;
  using options::DecisionMode;
  options::DecisionRecord& dec = opts.write_decision();
  if (dec.decisionWasSetByUser) return;
  const bool quantified = logic.isQuantified();
  const bool arraysUfArith = !quantified
                             && logic.isTheoryEnabled(THEORY_ARRAYS)
                             && logic.isTheoryEnabled(THEORY_UF)
                             && logic.isTheoryEnabled(THEORY_ARITH);
  const bool linearReal = !quantified && logic.isPure(THEORY_ARITH)
                          && logic.isLinear() && !logic.isDifferenceLogic()
                          && !logic.areIntegersUsed();
  const bool strings = logic.isTheoryEnabled(THEORY_STRINGS);
  DecisionMode m = DecisionMode::INTERNAL;
  if (usesSynthesis(opts))
  {
    m = DecisionMode::INTERNAL;
  }
  else if (logic.hasEverything()
           || (!quantified && logic.isPure(THEORY_BV))
           || (!quantified
               && (logic.isTheoryEnabled(THEORY_ARRAYS)
                   || logic.isTheoryEnabled(THEORY_UF))
               && logic.isTheoryEnabled(THEORY_BV))
           || arraysUfArith || linearReal || quantified || strings)
  {
    m = DecisionMode::JUSTIFICATION;
  }
  if (!logic.hasEverything() && !strings && m == DecisionMode::JUSTIFICATION
      && (arraysUfArith || linearReal))
  {
    m = DecisionMode::STOPONLY;
  }
  setForced(dec.decision, m, "decision", modeText(m), "logic");
}

}  // namespace quzo::internal::smt
