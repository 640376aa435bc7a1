/*
 * The model self-check (option debug-check-models): a built model is
 * checked against itself. Every class representative must have the type of
 * the class members, every Boolean class a constant value, and the value
 * that getValue computes for each term must be its class's representative.
 */
#include <sstream>

#include "options/io_utils.h"
#include "smt/env.h"
#include "theory/theory_model.h"
#include "theory/theory_model_builder.h"
#include "theory/uf/equality_engine.h"

namespace quzo::internal::theory
{

namespace
{
/** The message of a failed check, in the form of the system's check
 * failures. */
[[noreturn]] void failCheck(const char* condition, const std::string& msg)
{
  std::stringstream ss;
  ss << "Check failure" << std::endl
     << std::endl
     << "  " << condition << std::endl
     << std::endl
     << msg;
  throw ModelCheckException(ss.str());
}

void printType(std::ostream& out, const TypeNode& t)
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  out << t;
}
}  // namespace

void TheoryEngineModelBuilder::debugCheckModel(TheoryModel* m)
{
  eq::EqualityEngine* ee = m->getEqualityEngine();
  for (eq::EqClassesIterator eqcs(ee); !eqcs.isFinished(); ++eqcs)
  {
    Node eqc = *eqcs;
    Node rep = m->getRepresentative(eqc);
    if (!rep.isConst() && eqc.getType().isBoolean())
    {
      rep = m->getValue(eqc);
      if (!rep.isConst())
      {
        std::stringstream ss;
        ss << "Boolean class " << eqc << " has the value " << rep;
        failCheck("rep.isConst()", ss.str());
      }
    }
    for (eq::EqClassIterator it(eqc, ee); !it.isFinished(); ++it)
    {
      Node n = *it;
      if (rep.getType() != n.getType())
      {
        std::stringstream ss;
        ss << "Representative " << rep << " of " << n
           << " violates type constraints (";
        printType(ss, rep.getType());
        ss << " and ";
        printType(ss, n.getType());
        ss << ")";
        failCheck("rep.getType() == n.getType()", ss.str());
      }
      Node val = m->getValue(n);
      if (val == rep) continue;
      std::stringstream text;
      text << "Failed representative check:" << std::endl
           << "n: " << n << std::endl
           << "getValue(n): " << val << std::endl
           << "rep: " << rep << std::endl;
      if (val.isConst() && rep.isConst())
      {
        failCheck("val == rep", text.str());
      }
      if (rewrite(val) != rewrite(rep))
      {
        warning() << text.str() << std::flush;
      }
    }
  }
  debugCheckExtra(m);
}

}  // namespace quzo::internal::theory
