/*
 * Option defaulting of the quantifier procedures (finite model finding,
 * model-based and counterexample-guided instantiation, induction,
 * pre-skolemisation, splitting) and of synthesis inputs.
 */
#include <ostream>
#include <sstream>

#include "options/modes.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "smt/set_defaults.h"
#include "theory/logic_info.h"

namespace quzo::internal::smt
{

void SetDefaults::applyQuantifierDefaults(const LogicInfo& logic,
                                          Options& opts) const
{
  using namespace theory;
  options::QuantifiersRecord& q = opts.write_quantifiers();
  const bool quantified = logic.isQuantified();

  if (q.fullSaturateQuant)
  {
    setForced(q.enumInst, true, "enum-inst", "true", "full-saturate-quant");
  }
  if (opts.arrays.arraysExp)
  {
    setUnlessUser(q.fmfBound, q.fmfBoundWasSetByUser, true, "fmf-bound",
                  "true", "arrays-exp");
  }
  if (logic.hasCardinalityConstraints())
  {
    setForced(q.finiteModelFind, true, "finite-model-find", "true",
              "logic with cardinality constraints");
  }
  if (q.instMaxLevel != -1)
  {
    setForced(q.cegqi, false, "cegqi", "false", "instMaxLevel");
  }
  if (q.mbqiEnum)
  {
    setUnlessUser(q.mbqi, q.mbqiWasSetByUser, true, "mbqi", "true",
                  "mbqiEnum");
  }
  if (q.mbqi)
  {
    setUnlessUser(q.cegqi, q.cegqiWasSetByUser, false, "cegqi", "false",
                  "mbqi");
    setUnlessUser(q.sygusInst, q.sygusInstWasSetByUser, false, "sygus-inst",
                  "false", "mbqi");
  }
  if (q.fmfBoundLazy)
  {
    setUnlessUser(q.fmfBound, q.fmfBoundWasSetByUser, true, "fmf-bound",
                  "true", "fmfBoundLazy");
  }
  if (q.fmfBound)
  {
    const char* r = "fmfBound";
    setUnlessUser(q.fmfMbqi, q.fmfMbqiWasSetByUser, options::FmfMbqiMode::NONE,
                  "fmf-mbqi", modeText(options::FmfMbqiMode::NONE), r);
    setUnlessUser(q.prenexQuant, q.prenexQuantWasSetByUser,
                  options::PrenexQuantMode::NONE, "prenex-quant",
                  modeText(options::PrenexQuantMode::NONE), r);
  }
  if (logic.isHigherOrder())
  {
    const char* r = "higher-order logic";
    setForced(q.fmfMbqi, options::FmfMbqiMode::NONE, "fmf-mbqi",
              modeText(options::FmfMbqiMode::NONE), r);
    setUnlessUser(q.hoElimStoreAx, q.hoElimStoreAxWasSetByUser, q.hoElim,
                  "ho-elim-store-ax", computedText(q.hoElim), r);
    setForced(q.macrosQuant, false, "macros-quant", "false", r);
  }
  if (q.fmfFunRlv)
  {
    setUnlessUser(q.fmfFun, q.fmfFunWasSetByUser, true, "fmf-fun", "true",
                  "fmfFunWellDefinedRelevant");
  }
  if (q.fmfFun)
  {
    setUnlessUser(q.finiteModelFind, q.finiteModelFindWasSetByUser, true,
                  "finite-model-find", "true", "fmfFunWellDefined");
  }
  if (q.finiteModelFind)
  {
    const char* r = "finiteModelFind";
    setUnlessUser(q.quantDsplit, q.quantDsplitWasSetByUser,
                  options::QuantDSplitMode::DEFAULT, "quant-dsplit",
                  modeText(options::QuantDSplitMode::DEFAULT), r);
    setUnlessUser(q.eMatching, q.eMatchingWasSetByUser, false, "e-matching",
                  "false", r);
    if (q.eMatching)
    {
      setUnlessUser(q.instWhen, q.instWhenWasSetByUser,
                    options::InstWhenMode::LAST_CALL, "inst-when",
                    modeText(options::InstWhenMode::LAST_CALL), r);
    }
  }
  if (isSynthesisInput(opts))
  {
    std::stringstream reason;
    if (conflictsWithSynthesis(opts, reason))
    {
      throw FatalOptionException(reason.str() + " not supported in sygus.");
    }
    applySynthesisDefaults(opts);
  }

  if ((quantified
       && (logic.isTheoryEnabled(THEORY_ARITH)
           || logic.isTheoryEnabled(THEORY_DATATYPES)
           || logic.isTheoryEnabled(THEORY_BV)
           || logic.isTheoryEnabled(THEORY_FP)))
      || q.cegqiAll)
  {
    setUnlessUser(q.cegqi, q.cegqiWasSetByUser, true, "cegqi", "true",
                  "logic");
    if (logic.isPure(THEORY_BV))
    {
      setUnlessUser(q.cegqiFull, q.cegqiFullWasSetByUser, true, "cegqi-full",
                    "true", "pure BV logic");
    }
  }
  if (q.cegqi)
  {
    if (logic.isPure(THEORY_ARITH) || logic.isPure(THEORY_BV))
    {
      const char* r = "cegqi pure logic";
      setUnlessUser(q.cbqi, q.cbqiWasSetByUser, false, "cbqi", "false", r);
      setUnlessUser(q.instNoEntail, q.instNoEntailWasSetByUser, false,
                    "inst-no-entail", "false", r);
      setUnlessUser(q.instWhen, q.instWhenWasSetByUser,
                    options::InstWhenMode::LAST_CALL, "inst-when",
                    modeText(options::InstWhenMode::LAST_CALL), r);
    }
    else
    {
      setForced(q.cegqiNestedQe, false, "cegqi-nested-qe", "false",
                "cegqi non-pure logic");
    }
    if (q.globalNegate)
    {
      setUnlessUser(q.prenexQuant, q.prenexQuantWasSetByUser,
                    options::PrenexQuantMode::NONE, "prenex-quant",
                    modeText(options::PrenexQuantMode::NONE), "globalNegate");
    }
  }
  if (q.cbqiModeWasSetByUser || q.cbqiTconstraint)
  {
    setForced(q.cbqi, true, "cbqi", "true", "cbqi option");
  }
  if (q.cegqiNestedQe)
  {
    const char* r = "cegqiNestedQE";
    setForced(q.prenexQuantUser, true, "prenex-quant-user", "true", r);
    setUnlessUser(q.preSkolemQuant, q.preSkolemQuantWasSetByUser,
                  options::PreSkolemQuantMode::ON, "pre-skolem-quant",
                  modeText(options::PreSkolemQuantMode::ON), r);
  }
  if (q.quantInd)
  {
    const char* r = "quantInduction";
    setUnlessUser(q.dtStcInd, q.dtStcIndWasSetByUser, true, "dt-stc-ind",
                  "true", r);
    setUnlessUser(q.intWfInd, q.intWfIndWasSetByUser, true, "int-wf-ind",
                  "true", r);
  }
  if (q.dtStcInd)
  {
    const char* r = "dtStcInduction";
    setUnlessUser(q.iteDttSplitQuant, q.iteDttSplitQuantWasSetByUser, true,
                  "ite-dtt-split-quant", "true", r);
    setUnlessUser(q.iteLiftQuant, q.iteLiftQuantWasSetByUser,
                  options::IteLiftQuantMode::ALL, "ite-lift-quant",
                  modeText(options::IteLiftQuantMode::ALL), r);
  }
  if (q.intWfInd)
  {
    setUnlessUser(q.purifyTriggers, q.purifyTriggersWasSetByUser, true,
                  "purify-triggers", "true", "intWfInduction");
  }
  if (q.conjectureGenPerRoundWasSetByUser)
  {
    bool gen = q.conjectureGenPerRound > 0;
    setForced(q.conjectureGen, gen, "conjecture-gen", computedText(gen),
              "conjectureGenPerRound");
  }
  if (!logic.isTheoryEnabled(THEORY_UF)
      && q.preSkolemQuant != options::PreSkolemQuantMode::OFF
      && q.preSkolemQuantNested)
  {
    setUnlessUser(q.preSkolemQuantNested, q.preSkolemQuantNestedWasSetByUser,
                  false, "pre-skolem-quant-nested", "false", "preSkolemQuant");
  }
  if (!logic.isTheoryEnabled(THEORY_DATATYPES))
  {
    setForced(q.quantDsplit, options::QuantDSplitMode::NONE, "quant-dsplit",
              modeText(options::QuantDSplitMode::NONE), "non-datatypes logic");
  }
  if (q.globalNegate)
  {
    setForced(opts.write_smt().deepRestart, options::DeepRestartMode::NONE,
              "deep-restart", modeText(options::DeepRestartMode::NONE),
              "globalNegate");
  }
}

bool SetDefaults::conflictsWithSynthesis(const Options& opts,
                                         std::ostream& reason) const
{
  if (convertsInput(opts, reason)) return true;
  if (opts.smt.deepRestart != options::DeepRestartMode::NONE)
  {
    reason << "deep restarts";
    return true;
  }
  if (opts.quantifiers.globalNegate)
  {
    reason << "global negate";
    return true;
  }
  return false;
}

void SetDefaults::applySynthesisDefaults(Options& opts) const
{
  options::QuantifiersRecord& q = opts.write_quantifiers();
  setForced(q.sygus, true, "sygus", "true", "enabling sygus");
  if (q.fullSygusVerify)
  {
    const char* r = "full sygus verify";
    setForced(q.sygusVerifyInstMaxRounds, int64_t(-1),
              "sygus-verify-inst-max-rounds", "-1", r);
    setForced(q.fullSaturateQuant, true, "full-saturate-quant", "true", r);
  }
  setForced(q.cegqiMidpoint, true, "cegqi-midpoint", "true", "sygus");
  setUnlessUser(q.cegqiBv, q.cegqiBvWasSetByUser, false, "cegqi-bv", "false",
                "sygus");
  if (q.sygusRepairConst)
  {
    setUnlessUser(q.cegqi, q.cegqiWasSetByUser, true, "cegqi", "true",
                  "sygusRepairConst");
  }
  if (q.sygusInference != options::SygusInferenceMode::OFF)
  {
    const char* r = "sygusInference";
    setUnlessUser(q.preSkolemQuant, q.preSkolemQuantWasSetByUser,
                  options::PreSkolemQuantMode::ON, "pre-skolem-quant",
                  modeText(options::PreSkolemQuantMode::ON), r);
    setUnlessUser(q.preSkolemQuantNested, q.preSkolemQuantNestedWasSetByUser,
                  true, "pre-skolem-quant-nested", "true", r);
  }
  setUnlessUser(q.sygusSi, q.sygusSiWasSetByUser,
                options::CegqiSingleInvMode::USE, "sygus-si",
                modeText(options::CegqiSingleInvMode::USE), "sygus");
  setUnlessUser(q.cbqi, q.cbqiWasSetByUser, false, "cbqi", "false", "sygus");
  setUnlessUser(q.instNoEntail, q.instNoEntailWasSetByUser, false,
                "inst-no-entail", "false", "sygus");
  setUnlessUser(q.cegqiFull, q.cegqiFullWasSetByUser, true, "cegqi-full",
                "true", "sygus");
  const options::SmtRecord& smt = opts.smt;
  if (smt.produceAbducts)
  {
    setUnlessUser(q.sygusFilterSol, q.sygusFilterSolWasSetByUser,
                  options::SygusFilterSolMode::STRONG, "sygus-filter-sol",
                  modeText(options::SygusFilterSolMode::STRONG),
                  "produceAbducts");
  }
  if (smt.produceAbducts || q.sygusStream || opts.base.incremental)
  {
    const char* r = "basic sygus";
    setUnlessUser(q.sygusPbe, q.sygusPbeWasSetByUser, false, "sygus-pbe",
                  "false", r);
    setUnlessUser(q.sygusUnifPi, q.sygusUnifPiWasSetByUser,
                  options::SygusUnifPiMode::NONE, "sygus-unif-pi",
                  modeText(options::SygusUnifPiMode::NONE), r);
    setUnlessUser(q.sygusInvTempl, q.sygusInvTemplWasSetByUser,
                  options::SygusInvTemplMode::NONE, "sygus-inv-templ",
                  modeText(options::SygusInvTemplMode::NONE), r);
    setUnlessUser(q.sygusSi, q.sygusSiWasSetByUser,
                  options::CegqiSingleInvMode::NONE, "sygus-si",
                  modeText(options::CegqiSingleInvMode::NONE), r);
  }
  setUnlessUser(q.miniscopeQuant, q.miniscopeQuantWasSetByUser,
                options::MiniscopeQuantMode::OFF, "miniscope-quant",
                modeText(options::MiniscopeQuantMode::OFF), "sygus");
  setUnlessUser(q.macrosQuant, q.macrosQuantWasSetByUser, false,
                "macros-quant", "false", "sygus");
}

}  // namespace quzo::internal::smt
