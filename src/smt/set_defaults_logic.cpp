/*
 * Option defaulting, second phase: where options and the declared logic
 * meet. Resolves eager bit-blasting and Ackermannisation against models and
 * incremental solving, changes the logic for the input conversions, and
 * widens the logic with the theories that its theories depend on.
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

namespace
{

/** Applies change to an unlocked copy of logic, which then replaces it,
 * locked again. */
template <class F>
void changeLogic(LogicInfo& logic, F change)
{
  LogicInfo copy = logic.getUnlockedCopy();
  change(copy);
  copy.lock();
  logic = copy;
}

}  // namespace

void SetDefaults::settleLogic(LogicInfo& logic, Options& opts) const
{
  using theory::THEORY_ARITH;
  using theory::THEORY_ARRAYS;
  using theory::THEORY_BV;
  using theory::THEORY_FP;
  using theory::THEORY_STRINGS;
  using theory::THEORY_UF;
  options::SmtRecord& smt = opts.write_smt();
  options::BvRecord& bv = opts.write_bv();
  options::QuantifiersRecord& quant = opts.write_quantifiers();

  // Synthesis instantiation.
  if (quant.sygusInstWasSetByUser)
  {
    if (quant.sygusInst && isSynthesisInput(opts))
    {
      throw FatalOptionException(
          "SyGuS instantiation quantifiers module cannot be enabled for "
          "SyGuS inputs.");
    }
  }
  else if (!isSynthesisInput(opts) && logic.isQuantified()
           && (logic.isPure(THEORY_FP)
               || (logic.isPure(THEORY_ARITH) && !logic.isLinear()
                   && logic.areIntegersUsed()))
           && !opts.base.incremental)
  {
    // Synthesis is not built: the instantiation module stays off.
    verbose(1) << "SetDefaults: leaving sygus-inst off for the logic: "
                  "synthesis is not available yet"
               << std::endl;
  }

  // Eager bit-blasting.
  if (bv.bitblast == options::BitblastMode::EAGER)
  {
    if (smt.produceModels
        && (logic.isTheoryEnabled(THEORY_ARRAYS)
            || logic.isTheoryEnabled(THEORY_UF)))
    {
      if (bv.bitblastWasSetByUser || smt.produceModelsWasSetByUser)
      {
        std::stringstream ss;
        ss << "Eager bit-blasting currently does not support model "
              "generation for the combination of bit-vectors with arrays or "
              "uinterpreted functions. Try --bitblast="
           << options::BitblastMode::LAZY << ".";
        throw FatalOptionException(ss.str());
      }
      setForced(bv.bitblast, options::BitblastMode::LAZY, "bitblast",
                "options::BitblastMode::LAZY", "model generation");
    }
    else if (opts.base.incremental)
    {
      if (logic.isQuantified() || !logic.isPure(THEORY_BV))
      {
        throw FatalOptionException(
            "Eager bit-blasting is only support in incremental mode if the "
            "logic is quantifier-free bit-vectors");
      }
    }
    else
    {
      setForced(smt.ackermann, true, "ackermann", "true", "bit-blast eager");
    }
  }

  // Input conversions between integers and bit-vectors.
  if (smt.solveIntAsBv != 0)
  {
    changeLogic(logic,
                [](LogicInfo& l)
                {
                  l.enableTheory(THEORY_BV);
                  l.disableTheory(THEORY_ARITH);
                });
  }
  if (smt.solveBvAsInt != options::SolveBVAsIntMode::OFF)
  {
    if (bv.boolToBv != options::BoolToBVMode::OFF)
    {
      throw FatalOptionException(
          "solving bitvectors as integers is incompatible with --bool-to-bv.");
    }
    if (logic.isTheoryEnabled(THEORY_BV))
    {
      changeLogic(logic,
                  [](LogicInfo& l)
                  {
                    l.enableIntegers();
                    l.arithNonLinear();
                  });
    }
  }

  // Ackermannisation.
  if (smt.ackermann)
  {
    if (smt.produceModels
        && (logic.isTheoryEnabled(THEORY_ARRAYS)
            || logic.isTheoryEnabled(THEORY_UF)))
    {
      if (smt.produceModelsWasSetByUser)
      {
        throw FatalOptionException(
            "Ackermannization currently does not support model generation.");
      }
      setForced(smt.ackermann, false, "ackermann", "false",
                "model generation");
    }
    if (smt.ackermann && logic.isTheoryEnabled(THEORY_UF))
    {
      changeLogic(logic, [](LogicInfo& l) { l.disableTheory(THEORY_UF); });
    }
  }

  // Strings and the quantifier support that extended functions need.
  options::StringsRecord& strings = opts.write_strings();
  if (logic.isTheoryEnabled(THEORY_STRINGS) && !strings.stringsExpWasSetByUser
      && !strings.stringsExp)
  {
    setForced(strings.stringsExp, true, "strings-exp", "true",
              "logic including strings");
  }
  if ((strings.stringsExp || !strings.stringsLazyPp
       || strings.reElim == options::RegExpElimMode::AGG)
      && !logic.isQuantified())
  {
    changeLogic(logic, [](LogicInfo& l) { l.enableQuantifiers(); });
  }
  if (opts.arrays.arraysExp && !logic.isQuantified())
  {
    changeLogic(logic, [](LogicInfo& l) { l.enableQuantifiers(); });
  }
  if (usesSynthesis(opts))
  {
    changeLogic(logic, [](LogicInfo& l) { l.enableSygus(); });
  }

  extendLogic(logic, opts);

  if (logic.isQuantified())
  {
    std::stringstream reason;
    if (conflictsWithQuantifiers(opts, reason))
    {
      throw FatalOptionException(reason.str()
                                 + " not supported in quantified logics.");
    }
  }
  if (d_env.hasSepHeap() && smt.simplificationBcp)
  {
    setForced(smt.simplificationBcp, false, "simplification-bcp", "false",
              "separation logic");
  }
}

void SetDefaults::extendLogic(LogicInfo& logic, Options& opts) const
{
  using theory::THEORY_ARITH;
  using theory::THEORY_UF;
  if (logic.isTheoryEnabled(theory::THEORY_STRINGS))
  {
    if (!logic.isTheoryEnabled(THEORY_ARITH) || logic.isDifferenceLogic())
    {
      verbose(1)
          << "Enabling linear integer arithmetic because strings are enabled"
          << std::endl;
      changeLogic(logic,
                  [](LogicInfo& l)
                  {
                    l.enableTheory(THEORY_ARITH);
                    l.enableIntegers();
                    l.arithOnlyLinear();
                  });
    }
    else if (!logic.areIntegersUsed())
    {
      verbose(1) << "Enabling integer arithmetic because strings are enabled"
                 << std::endl;
      changeLogic(logic, [](LogicInfo& l) { l.enableIntegers(); });
    }
  }
  if (opts.quantifiers.globalNegate)
  {
    changeLogic(logic, [](LogicInfo& l) { l.enableQuantifiers(); });
  }
  if (opts.quantifiers.preSkolemQuantNested
      && opts.quantifiers.preSkolemQuantNestedWasSetByUser)
  {
    verbose(1) << "Enabling UF because preSkolemQuantNested requires it."
               << std::endl;
    if (!logic.isTheoryEnabled(THEORY_UF))
    {
      changeLogic(logic, [](LogicInfo& l) { l.enableTheory(THEORY_UF); });
    }
  }
  else if (!logic.isTheoryEnabled(theory::THEORY_STRINGS))
  {
    bool arith = logic.isTheoryEnabled(THEORY_ARITH);
    bool needsUf = logic.isTheoryEnabled(theory::THEORY_ARRAYS)
                   || logic.isTheoryEnabled(theory::THEORY_DATATYPES)
                   || logic.isTheoryEnabled(theory::THEORY_SETS)
                   || logic.isTheoryEnabled(theory::THEORY_BAGS)
                   || logic.isTheoryEnabled(theory::THEORY_FP)
                   || (arith && !logic.isLinear() && opts.smt.solveIntAsBv == 0)
                   || (arith && logic.isTheoryEnabled(theory::THEORY_BV));
    if (needsUf && !logic.isTheoryEnabled(THEORY_UF))
    {
      verbose(1) << "Enabling UF because " << logic.getLogicString()
                 << " requires it." << std::endl;
      changeLogic(logic, [](LogicInfo& l) { l.enableTheory(THEORY_UF); });
    }
  }
  else if (!logic.isTheoryEnabled(THEORY_UF))
  {
    changeLogic(logic, [](LogicInfo& l) { l.enableTheory(THEORY_UF); });
  }
  // Without arithmetic no integers are used either.
  if (opts.arith.miplibTrick
      && !(logic.isTheoryEnabled(THEORY_ARITH) && logic.areIntegersUsed()))
  {
    verbose(1) << "Enabling integers because arithMLTrick requires it."
               << std::endl;
    changeLogic(logic, [](LogicInfo& l) { l.enableIntegers(); });
  }
}

}  // namespace quzo::internal::smt
