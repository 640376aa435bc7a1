/*
 * Option defaulting: the driver, the reporting of changes, the shared
 * predicates, the first phase (options only) and the test of whether
 * proofs are possible.
 */
#include "smt/set_defaults.h"

#include <ostream>
#include <sstream>

#include "options/modes.h"
#include "options/option_exception.h"
#include "options/options.h"
#include "theory/logic_info.h"

namespace quzo::internal::smt
{

SetDefaults::SetDefaults(Env& env, bool isInternalSubsolver)
    : EnvObj(env), d_isInternalSubsolver(isInternalSubsolver)
{
}

SetDefaults::~SetDefaults() {}

void SetDefaults::completeOptions(LogicInfo& logic, Options& opts) const
{
  applyFirstPhase(opts);
  settleLogic(logic, opts);
  applyLastPhase(logic, opts);
}

void SetDefaults::reportChange(const std::string& name,
                               const std::string& value,
                               const std::string& reason) const
{
  std::ostream& v = verbose(1);
  v << "SetDefaults: setting " << name << " to " << value;
  if (!reason.empty()) v << " due to " << reason;
  v << std::endl;
  if (d_isInternalSubsolver) return;
  if (isOutputOn(options::OutputTag::OPTIONS_AUTO))
  {
    std::ostream& out = output(options::OutputTag::OPTIONS_AUTO);
    out << "(options-auto " << name << " " << value;
    if (!reason.empty()) out << " :reason \"" << reason << "\"";
    out << ")" << std::endl;
  }
}

namespace
{

/** An option that enables a service that is not built yet. */
struct UnavailableOption
{
  const char* d_name;
  bool (*d_isOn)(const Options&);
  /** What is missing, as the error names it. */
  const char* d_service;
};

const UnavailableOption kUnavailable[] = {
    {"produce-proofs", [](const Options& o) { return o.smt.produceProofs; },
     "proofs are"},
    {"proof-mode",
     [](const Options& o) { return o.smt.proofMode != options::ProofMode::OFF; },
     "proofs are"},
    {"check-proofs", [](const Options& o) { return o.smt.checkProofs; },
     "proofs are"},
    {"check-proof-steps",
     [](const Options& o) { return o.proof.checkProofSteps; }, "proofs are"},
    {"dump-proofs", [](const Options& o) { return o.driver.dumpProofs; },
     "proofs are"},
    {"proof-log", [](const Options& o) { return o.proof.proofLog; },
     "proofs are"},
    {"produce-unsat-cores",
     [](const Options& o) { return o.smt.produceUnsatCores; },
     "unsat cores are"},
    {"unsat-cores-mode",
     [](const Options& o)
     { return o.smt.unsatCoresMode != options::UnsatCoresMode::OFF; },
     "unsat cores are"},
    {"produce-unsat-assumptions",
     [](const Options& o) { return o.smt.produceUnsatAssumptions; },
     "unsat cores are"},
    {"check-unsat-cores",
     [](const Options& o) { return o.smt.checkUnsatCores; },
     "unsat cores are"},
    {"dump-unsat-cores", [](const Options& o) { return o.driver.dumpUnsatCores; },
     "unsat cores are"},
    {"dump-unsat-cores-lemmas",
     [](const Options& o) { return o.driver.dumpUnsatCoresLemmas; },
     "unsat cores are"},
    {"minimal-unsat-cores",
     [](const Options& o) { return o.smt.minimalUnsatCores; },
     "unsat cores are"},
    {"produce-difficulty",
     [](const Options& o) { return o.smt.produceDifficulty; },
     "difficulty estimates are"},
    {"dump-difficulty", [](const Options& o) { return o.driver.dumpDifficulty; },
     "difficulty estimates are"},
    {"produce-abducts", [](const Options& o) { return o.smt.produceAbducts; },
     "abduction is"},
    {"produce-interpolants",
     [](const Options& o) { return o.smt.produceInterpolants; },
     "interpolation is"},
    {"sygus", [](const Options& o) { return o.quantifiers.sygus; },
     "synthesis is"},
    {"sygus-inference",
     [](const Options& o)
     {
       return o.quantifiers.sygusInference
              != options::SygusInferenceMode::OFF;
     },
     "synthesis is"},
    {"sygus-inst", [](const Options& o) { return o.quantifiers.sygusInst; },
     "synthesis is"},
    {"model-cores",
     [](const Options& o)
     { return o.smt.modelCores != options::ModelCoresMode::NONE; },
     "model cores are"},
    {"oracles", [](const Options& o) { return o.quantifiers.oracles; },
     "oracles are"},
};

}  // namespace

void SetDefaults::refuseUnavailable(const Options& opts, const std::string& key)
{
  for (const UnavailableOption& u : kUnavailable)
  {
    if ((key.empty() || key == u.d_name) && u.d_isOn(opts))
    {
      throw OptionException(std::string("--") + u.d_name
                            + " is not available yet: " + u.d_service
                            + " not built");
    }
  }
}

bool SetDefaults::enablesUnavailableService(const std::string& name)
{
  for (const UnavailableOption& u : kUnavailable)
  {
    if (name == u.d_name) return true;
  }
  return false;
}

void SetDefaults::disableChecking(Options& opts)
{
  opts.write_smt().checkUnsatCores = false;
  opts.write_smt().produceProofs = false;
  opts.write_smt().checkProofs = false;
  opts.write_smt().debugCheckModels = false;
  opts.write_smt().checkModels = false;
  opts.write_proof().checkProofSteps = false;
  opts.write_proof().proofLog = false;
}

bool SetDefaults::isSynthesisInput(const Options& opts) const
{
  if (opts.quantifiers.sygus) return true;
  if (d_isInternalSubsolver) return false;
  return opts.smt.produceAbducts || opts.smt.produceInterpolants
         || opts.quantifiers.sygusInference
                != options::SygusInferenceMode::OFF;
}

bool SetDefaults::usesSynthesis(const Options& opts) const
{
  if (isSynthesisInput(opts)) return true;
  return !d_isInternalSubsolver && opts.quantifiers.sygusInst;
}

bool SetDefaults::convertsInput(const Options& opts,
                                std::ostream& reason) const
{
  if (opts.smt.solveBvAsInt != options::SolveBVAsIntMode::OFF)
  {
    reason << "solveBVAsInt";
    return true;
  }
  if (opts.smt.solveIntAsBv != 0)
  {
    reason << "solveIntAsBV";
    return true;
  }
  if (opts.smt.solveRealAsInt)
  {
    reason << "solveRealAsInt";
    return true;
  }
  return false;
}

bool SetDefaults::usesAssumptionCores(const Options& opts) const
{
  return opts.smt.unsatCoresMode == options::UnsatCoresMode::ASSUMPTIONS;
}

bool SetDefaults::conflictsWithQuantifiers(const Options& opts,
                                           std::ostream& reason) const
{
  if (opts.smt.ackermann)
  {
    reason << "ackermann";
    return true;
  }
  if (opts.arith.nlRlv != options::NlRlvMode::NONE)
  {
    reason << "--" << "nl-rlv";
    return true;
  }
  return false;
}

void SetDefaults::applyFirstPhase(Options& opts) const
{
  using options::ProofGranularityMode;
  using options::ProofMode;
  using options::SatSolverMode;
  using options::UnsatCoresMode;
  options::SmtRecord& smt = opts.write_smt();
  options::ProofRecord& proof = opts.write_proof();
  options::PropRecord& prop = opts.write_prop();
  const options::DriverRecord& driver = opts.driver;

  if (opts.base.safeOptions)
  {
    const char* r = "safe options";
    setForced(opts.write_sep().sep, false, "sep", "false", r);
    setForced(opts.write_bags().bags, false, "bags", "false", r);
    setForced(opts.write_ff().ff, false, "ff", "false", r);
    setForced(opts.write_fp().fp, false, "fp", "false", r);
    setForced(opts.write_uf().ufHoExp, false, "uf-ho-exp", "false", r);
    setForced(opts.write_uf().ufCardExp, false, "uf-card-exp", "false", r);
    setForced(opts.write_datatypes().datatypesExp, false, "datatypes-exp",
              "false", r);
    setForced(opts.write_arith().arithExp, false, "arith-exp", "false", r);
    setForced(opts.write_sets().relsExp, false, "rels-exp", "false", r);
    setForced(opts.write_sets().setsCardExp, false, "sets-card-exp", "false",
              r);
    setForced(opts.write_fp().fpExp, false, "fp-exp", "false", r);
    setForced(opts.write_arrays().arraysExp, false, "arrays-exp", "false", r);
    setForced(opts.write_sets().setsExp, false, "sets-exp", "false", r);
    if (opts.arith.nlCov && opts.arith.nlCovWasSetByUser)
    {
      throw FatalOptionException("Cannot use --nl-cov due to safe options.");
    }
    setForced(opts.write_arith().nlCov, false, "nl-cov", "false", r);
    setForced(opts.write_uf().symmetryBreaker, false, "symmetry-breaker",
              "false", r);
    setForced(opts.write_quantifiers().cegqiMidpoint, true, "cegqi-midpoint",
              "true", r);
  }

  // Models, assignments, difficulty.
  if (smt.debugCheckModels)
  {
    setForced(smt.checkModels, true, "check-models", "true",
              "debugCheckModels");
  }
  if (smt.checkModels || driver.dumpModels)
  {
    setForced(smt.produceModels, true, "produce-models", "true",
              "check or dump models");
  }
  if (smt.checkModels)
  {
    setForced(smt.produceAssignments, true, "produce-assignments", "true",
              "checkModels");
  }
  if (driver.dumpDifficulty)
  {
    setForced(smt.produceDifficulty, true, "produce-difficulty", "true",
              "dumpDifficulty");
  }

  // Unsat cores.
  if (smt.checkUnsatCores || driver.dumpUnsatCores
      || driver.dumpUnsatCoresLemmas || smt.produceUnsatAssumptions
      || smt.minimalUnsatCores || smt.unsatCoresMode != UnsatCoresMode::OFF)
  {
    setForced(smt.produceUnsatCores, true, "produce-unsat-cores", "true",
              "option requiring unsat cores");
  }
  if (smt.produceUnsatCores && prop.satSolver == SatSolverMode::CADICAL)
  {
    setForced(prop.satSolver, SatSolverMode::MINISAT, "sat-solver",
              "options::SatSolverMode::MINISAT",
              "proofs and unsat cores not supported with CaDiCaL");
  }
  if (smt.produceUnsatCores && smt.unsatCoresMode == UnsatCoresMode::OFF)
  {
    setForced(smt.unsatCoresMode, UnsatCoresMode::ASSUMPTIONS,
              "unsat-cores-mode", "options::UnsatCoresMode::ASSUMPTIONS",
              "enabling unsat cores");
  }

  // Checking proof steps, dumping proofs.
  if (proof.checkProofSteps)
  {
    setForced(smt.checkProofs, true, "check-proofs", "true",
              "check-proof-steps");
    setUnlessUser(proof.proofGranularity, proof.proofGranularityWasSetByUser,
                  ProofGranularityMode::DSL_REWRITE, "proof-granularity",
                  "dsl-rewrite", "check-proof-steps");
  }
  if (driver.dumpProofs && proof.proofLog && proof.proofLogWasSetByUser)
  {
    throw FatalOptionException("Cannot use --proof-log due to dump proofs.");
  }

  // Options that require proofs.
  if (smt.checkProofs || driver.dumpProofs || driver.dumpUnsatCoresLemmas
      || smt.proofMode == ProofMode::FULL_PROOF
      || smt.proofMode == ProofMode::FULL_PROOF_STRICT)
  {
    std::stringstream reason;
    if (conflictsWithProofs(opts, reason))
    {
      throw FatalOptionException(reason.str()
                                 + " not supported with proofs or unsat cores");
    }
    setForced(smt.produceProofs, true, "produce-proofs", "true",
              "option requiring proofs");
  }

  if (smt.produceProofs)
  {
    if (prop.satSolver == SatSolverMode::CADICAL)
    {
      setForced(prop.satSolver, SatSolverMode::MINISAT, "sat-solver",
                "options::SatSolverMode::MINISAT",
                "proofs and unsat cores not supported with CaDiCaL");
    }
    if (smt.proofMode == ProofMode::OFF || smt.proofMode == ProofMode::PP_ONLY
        || smt.proofMode == ProofMode::SAT_PROOF)
    {
      setUnlessUser(smt.proofMode, smt.proofModeWasSetByUser,
                    ProofMode::FULL_PROOF, "proof-mode",
                    "options::ProofMode::FULL", "enabling proofs");
    }
    if (proof.proofGranularity == ProofGranularityMode::MACRO
        || proof.proofGranularity == ProofGranularityMode::REWRITE)
    {
      setUnlessUser(proof.proofGranularity,
                    proof.proofGranularityWasSetByUser,
                    ProofGranularityMode::THEORY_REWRITE, "proof-granularity",
                    "options::ProofGranularityMode::THEORY_REWRITE",
                    "enabling proofs");
    }
    if (smt.unsatCoresMode != UnsatCoresMode::SAT_PROOF
        && smt.proofMode != ProofMode::PP_ONLY)
    {
      setForced(smt.produceUnsatCores, true, "produce-unsat-cores", "true",
                "enabling proofs");
      setForced(smt.unsatCoresMode, UnsatCoresMode::SAT_PROOF,
                "unsat-cores-mode", "options::UnsatCoresMode::SAT_PROOF",
                "enabling proofs, minisat");
    }
    if (proof.proofFormatMode == options::ProofFormatMode::ALETHE
        && (proof.proofGranularity == ProofGranularityMode::MACRO
            || proof.proofGranularity == ProofGranularityMode::REWRITE))
    {
      setForced(proof.proofGranularity, ProofGranularityMode::THEORY_REWRITE,
                "proof-granularity", "theory-rewrite",
                "Alethe requires granularity at least theory-rewrite");
    }
  }
  else
  {
    if (smt.proofMode != ProofMode::OFF)
    {
      setForced(smt.produceProofs, true, "produce-proofs", "true",
                "proof mode");
    }
    if (smt.produceDifficulty)
    {
      setForced(smt.produceProofs, true, "produce-proofs", "true",
                "produce difficulty");
      if (smt.proofMode == ProofMode::OFF)
      {
        setForced(smt.proofMode, ProofMode::PP_ONLY, "proof-mode", "pp-only",
                  "produce difficulty");
      }
    }
    if (proof.proofLog)
    {
      setForced(smt.produceProofs, true, "produce-proofs", "true",
                "proof logging");
      if (smt.proofMode == ProofMode::OFF)
      {
        setForced(smt.proofMode, ProofMode::PP_ONLY, "proof-mode", "pp-only",
                  "proof logging");
      }
    }
    if (smt.produceUnsatCores)
    {
      setForced(smt.produceProofs, true, "produce-proofs", "true",
                "unsat cores");
      if (smt.unsatCoresMode == UnsatCoresMode::SAT_PROOF)
      {
        setForced(smt.proofMode, ProofMode::SAT_PROOF, "proof-mode",
                  "sat-proof", "unsat cores SAT proof");
      }
      else if (smt.proofMode == ProofMode::OFF)
      {
        setForced(smt.proofMode, ProofMode::PP_ONLY, "proof-mode", "pp-only",
                  "unsat cores");
      }
    }
  }

  // Proofs in force.
  if (smt.produceProofs)
  {
    if (!proof.propProofModeWasSetByUser
        && prop.satSolver == SatSolverMode::CADICAL)
    {
      setForced(proof.propProofMode, options::PropProofMode::SAT_EXTERNAL_PROVE,
                "prop-proof-mode",
                "options::PropProofMode::SAT_EXTERNAL_PROVE", "cadical");
    }
    if (opts.base.safeOptions && smt.proofMode == ProofMode::FULL_PROOF)
    {
      setUnlessUser(smt.proofMode, smt.proofModeWasSetByUser,
                    ProofMode::FULL_PROOF_STRICT, "proof-mode",
                    "options::ProofMode::FULL_STRICT", "safe options");
    }
  }

  // Final checks.
  if (proof.proofLog && opts.quantifiers.sygusInst)
  {
    throw OptionException("Cannot log proofs with sygus-inst");
  }
  if (smt.produceProofs)
  {
    std::stringstream reason;
    if (conflictsWithProofs(opts, reason))
    {
      throw FatalOptionException(reason.str()
                                 + " not supported with proofs or unsat cores");
    }
  }

  // Internal subsolvers.
  if (d_isInternalSubsolver)
  {
    setForced(opts.write_quantifiers().sygusInference,
              options::SygusInferenceMode::OFF, "sygus-inference", "off",
              "internal subsolver");
    setForced(smt.deepRestart, options::DeepRestartMode::NONE, "deep-restart",
              "none", "internal subsolver");
  }
}

bool SetDefaults::conflictsWithProofs(Options& opts,
                                      std::ostream& reason) const
{
  using options::ProofMode;
  options::SmtRecord& smt = opts.write_smt();
  if (opts.prop.satSolver == options::SatSolverMode::CADICAL)
  {
    setForced(opts.write_prop().satSolver, options::SatSolverMode::MINISAT,
              "sat-solver", "options::SatSolverMode::MINISAT",
              "proofs and unsat cores not supported with CaDiCaL");
  }
  if (opts.parser.freshBinders)
  {
    reason << "fresh-binders";
    return true;
  }
  if (opts.quantifiers.globalNegate)
  {
    reason << "global-negate";
    return true;
  }
  bool fullProofs = smt.proofMode == ProofMode::FULL_PROOF
                    || smt.proofMode == ProofMode::FULL_PROOF_STRICT;
  if (isSynthesisInput(opts) && fullProofs)
  {
    reason << "sygus";
    return true;
  }
  if (opts.bv.bvAssertInput)
  {
    // The value goes through a text stream, so it reads "0".
    setForced(opts.write_bv().bvAssertInput, false, "bv-assert-input", "0",
              "proofs");
  }
  if (fullProofs && opts.bv.bvSolver != options::BVSolver::BITBLAST_INTERNAL)
  {
    setUnlessUser(opts.write_bv().bvSolver, opts.bv.bvSolverWasSetByUser,
                  options::BVSolver::BITBLAST_INTERNAL, "bv-solver",
                  "bitblast-internal", "proofs");
  }
  if (opts.arith.nlCov && opts.arith.nlCovVarElim)
  {
    setUnlessUser(opts.write_arith().nlCovVarElim,
                  opts.arith.nlCovVarElimWasSetByUser, false,
                  "nl-cov-var-elim", "false", "proofs");
  }
  if (smt.deepRestart != options::DeepRestartMode::NONE)
  {
    reason << "deep restarts";
    return true;
  }
  if (opts.theory.lemmaInprocess != options::LemmaInprocessMode::NONE)
  {
    reason << "lemma inprocessing";
    return true;
  }
  if (smt.proofMode == ProofMode::FULL_PROOF_STRICT)
  {
    const char* r = "full strict proofs";
    setForced(opts.write_uf().symmetryBreaker, false, "symmetry-breaker",
              boolText(false), r);
    setForced(opts.write_quantifiers().cegqiMidpoint, true, "cegqi-midpoint",
              boolText(true), r);
    setForced(opts.write_quantifiers().cegqiInfInt, false, "cegqi-inf-int",
              boolText(false), r);
    setForced(opts.write_quantifiers().cegqiInfReal, false, "cegqi-inf-real",
              boolText(false), r);
    setForced(opts.write_datatypes().dtShareSel, false, "dt-share-sel",
              boolText(false), r);
  }
  return false;
}

}  // namespace quzo::internal::smt
