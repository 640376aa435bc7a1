/*
 * The SMT-LIB printer's responses to commands and the text of every
 * command. A command text is one s-expression without a trailing newline;
 * symbols are quoted where they are not simple symbols, terms follow the
 * stream's settings, and sorts are written without let-binding.
 */
#include <ostream>

#include "expr/dtype.h"
#include "interface/quzo_types.h"
#include "printer/smt2/smt2_printer.h"
#include "support/check.h"
#include "support/exception.h"
#include "support/quoting.h"

namespace quzo::internal::printer::smt2
{

namespace
{

/** Writes a sort without let-binding. */
void printSort(std::ostream& out, const TypeNode& t)
{
  Smt2Printer::toStreamType(out, t);
}

/** Terms separated by single blanks. */
void printTermList(std::ostream& out, const std::vector<Node>& nodes)
{
  for (size_t i = 0; i < nodes.size(); ++i)
  {
    if (i > 0) out << " ";
    out << nodes[i];
  }
}

}  // namespace

void Smt2Printer::toStreamCmdSuccess(std::ostream& out) const
{
  out << "success" << std::endl;
}

void Smt2Printer::toStreamCmdInterrupted(std::ostream& out) const
{
  out << "interrupted" << std::endl;
}

void Smt2Printer::toStreamCmdUnsupported(std::ostream& out) const
{
  out << "unsupported" << std::endl;
}

void Smt2Printer::toStreamCmdFailure(std::ostream& out,
                                     const std::string& message) const
{
  out << "(error " << quoteString(message) << ")" << std::endl;
}

void Smt2Printer::toStreamCmdRecoverableFailure(
    std::ostream& out, const std::string& message) const
{
  toStreamCmdFailure(out, message);
}

void Smt2Printer::toStreamCmdEmpty(std::ostream&, const std::string&) const {}

void Smt2Printer::toStreamCmdEcho(std::ostream& out,
                                  const std::string& output) const
{
  out << "(echo " << quoteString(output) << ")";
}

void Smt2Printer::toStreamCmdAssert(std::ostream& out, Node n) const
{
  out << "(assert " << n << ")";
}

void Smt2Printer::toStreamCmdPush(std::ostream& out, uint32_t nscopes) const
{
  out << "(push " << nscopes << ")";
}

void Smt2Printer::toStreamCmdPop(std::ostream& out, uint32_t nscopes) const
{
  out << "(pop " << nscopes << ")";
}

void Smt2Printer::toStreamCmdDeclareFunction(
    std::ostream& out,
    const std::string& id,
    const std::vector<TypeNode>& argTypes,
    TypeNode type) const
{
  if (d_variant == Variant::YEX_VARIANT)
  {
    out << "(declare-const " << quoteSymbol(id);
    if (!argTypes.empty())
    {
      out << " (->";
      for (const TypeNode& t : argTypes)
      {
        out << " ";
        printSort(out, t);
      }
    }
    out << " ";
    printSort(out, type);
    if (!argTypes.empty())
    {
      out << ")";
    }
    out << ")";
    return;
  }
  out << "(declare-fun " << quoteSymbol(id) << " ";
  toStreamDeclareType(out, argTypes, type);
  out << ")";
}

void Smt2Printer::toStreamCmdDeclarePool(
    std::ostream& out,
    const std::string& id,
    TypeNode type,
    const std::vector<Node>& initValue) const
{
  out << "(declare-pool " << quoteSymbol(id) << " ";
  printSort(out, type);
  out << " (";
  printTermList(out, initValue);
  out << "))";
}

void Smt2Printer::toStreamCmdDeclareOracleFun(
    std::ostream& out,
    const std::string& id,
    const std::vector<TypeNode>& argTypes,
    TypeNode type,
    const std::string& binName) const
{
  out << "(declare-oracle-fun " << quoteSymbol(id) << " ";
  toStreamDeclareType(out, argTypes, type);
  out << " " << binName << ")";
}

void Smt2Printer::toStreamCmdDeclareType(std::ostream& out,
                                         const std::string& id,
                                         uint64_t arity) const
{
  if (d_variant == Variant::YEX_VARIANT)
  {
    out << "(declare-type " << quoteSymbol(id) << " (";
    for (uint64_t i = 0; i < arity; ++i)
    {
      out << (i > 0 ? " " : "") << "Type";
    }
    out << "))";
    return;
  }
  out << "(declare-sort " << quoteSymbol(id) << " " << arity << ")";
}

void Smt2Printer::toStreamCmdDefineType(std::ostream& out,
                                        const std::string& id,
                                        const std::vector<TypeNode>& params,
                                        TypeNode t) const
{
  out << "(define-sort " << quoteSymbol(id) << " (";
  for (size_t i = 0; i < params.size(); ++i)
  {
    if (i > 0) out << " ";
    printSort(out, params[i]);
  }
  out << ") ";
  printSort(out, t);
  out << ")";
}

void Smt2Printer::toStreamCmdDefineFunction(std::ostream& out,
                                            const std::string& id,
                                            const std::vector<Node>& formals,
                                            TypeNode range,
                                            Node formula) const
{
  if (d_variant == Variant::YEX_VARIANT)
  {
    out << "(define " << quoteSymbol(id) << " ";
    toStreamSortedVarList(out, formals);
    out << " " << formula << ")";
    return;
  }
  out << "(define-fun " << quoteSymbol(id) << " ";
  toStreamSortedVarList(out, formals);
  out << " ";
  printSort(out, range);
  out << " " << formula << ")";
}

void Smt2Printer::toStreamCmdDefineFunctionRec(
    std::ostream& out,
    const std::vector<Node>& funcs,
    const std::vector<std::vector<Node>>& formals,
    const std::vector<Node>& formulas) const
{
  bool several = funcs.size() > 1;
  out << "(define-fun" << (several ? "s" : "") << "-rec ";
  if (several) out << "(";
  for (size_t i = 0; i < funcs.size(); ++i)
  {
    if (several)
    {
      if (i > 0) out << " ";
      out << "(";
    }
    out << funcs[i] << " ";
    toStreamSortedVarList(out, i < formals.size() ? formals[i]
                                               : std::vector<Node>());
    out << " ";
    TypeNode t = funcs[i].getType();
    printSort(out, t.getKind() == kind::FUNCTION_TYPE ? t.getRangeType() : t);
    if (several) out << ")";
  }
  out << (several ? ") (" : " ");
  printTermList(out, formulas);
  if (several) out << ")";
  out << ")";
}

void Smt2Printer::toStreamCmdCheckSat(std::ostream& out) const
{
  out << "(check-sat)";
}

void Smt2Printer::toStreamCmdCheckSatAssuming(
    std::ostream& out, const std::vector<Node>& nodes) const
{
  out << "(check-sat-assuming ( ";
  for (const Node& n : nodes)
  {
    out << n << " ";
  }
  out << "))";
}

void Smt2Printer::toStreamCmdQuery(std::ostream& out, Node n) const
{
  if (n.isNull())
  {
    toStreamCmdCheckSat(out);
  }
  else
  {
    toStreamCmdCheckSatAssuming(out, {n});
  }
}

void Smt2Printer::toStreamCmdDeclareVar(std::ostream& out,
                                        const std::string& id,
                                        TypeNode type) const
{
  out << "(declare-var " << quoteSymbol(id) << " ";
  printSort(out, type);
  out << ")";
}

void Smt2Printer::toStreamCmdSynthFun(std::ostream& out,
                                      const std::string& id,
                                      const std::vector<Node>& vars,
                                      TypeNode rangeType,
                                      TypeNode sygusType) const
{
  out << "(synth-fun " << quoteSymbol(id) << " ";
  toStreamSortedVarList(out, vars);
  out << " ";
  printSort(out, rangeType);
  if (!sygusType.isNull())
  {
    out << sygusGrammarString(sygusType);
  }
  out << ")";
}

void Smt2Printer::toStreamCmdConstraint(std::ostream& out, Node n) const
{
  out << "(constraint " << n << ")";
}

void Smt2Printer::toStreamCmdAssume(std::ostream& out, Node n) const
{
  out << "(assume " << n << ")";
}

void Smt2Printer::toStreamCmdInvConstraint(
    std::ostream& out, Node inv, Node pre, Node trans, Node post) const
{
  out << "(inv-constraint " << inv << " " << pre << " " << trans << " "
      << post << ")";
}

void Smt2Printer::toStreamCmdCheckSynth(std::ostream& out) const
{
  out << "(check-synth)";
}

void Smt2Printer::toStreamCmdCheckSynthNext(std::ostream& out) const
{
  out << "(check-synth-next)";
}

void Smt2Printer::toStreamCmdFindSynth(std::ostream& out,
                                       modes::FindSynthTarget fst,
                                       TypeNode sygusType) const
{
  out << "(find-synth :" << fst;
  if (!sygusType.isNull())
  {
    out << " " << sygusGrammarString(sygusType);
  }
  out << ")";
}

void Smt2Printer::toStreamCmdFindSynthNext(std::ostream& out) const
{
  out << "(find-synth-next)";
}

void Smt2Printer::toStreamCmdSimplify(std::ostream& out, Node n) const
{
  out << "(simplify " << n << ")";
}

void Smt2Printer::toStreamCmdGetValue(std::ostream& out,
                                      const std::vector<Node>& nodes) const
{
  out << "(get-value ( ";
  for (const Node& n : nodes)
  {
    out << n << " ";
  }
  out << "))";
}

void Smt2Printer::toStreamCmdGetAssignment(std::ostream& out) const
{
  out << "(get-assignment)";
}

void Smt2Printer::toStreamCmdGetModel(std::ostream& out) const
{
  out << "(get-model)";
}

void Smt2Printer::toStreamCmdBlockModel(std::ostream& out,
                                        modes::BlockModelsMode mode) const
{
  switch (mode)
  {
    case modes::BlockModelsMode::LITERALS:
      out << "(block-model :literals)";
      return;
    case modes::BlockModelsMode::VALUES:
      out << "(block-model :values)";
      return;
  }
  // The mode can come from a client as any number.
  throw Exception("Invalid block models mode "
                  + std::to_string(static_cast<int32_t>(mode)));
}

void Smt2Printer::toStreamCmdBlockModelValues(
    std::ostream& out, const std::vector<Node>& nodes) const
{
  out << "(block-model-values (";
  printTermList(out, nodes);
  out << "))";
}

void Smt2Printer::toStreamCmdGetProof(std::ostream& out,
                                      modes::ProofComponent c) const
{
  out << "(get-proof";
  if (c != modes::ProofComponent::FULL)
  {
    out << " :" << c;
  }
  out << ")";
}

void Smt2Printer::toStreamCmdGetInterpol(std::ostream& out,
                                         const std::string& name,
                                         Node conj,
                                         TypeNode sygusType) const
{
  out << "(get-interpolant " << quoteSymbol(name) << " " << conj;
  if (!sygusType.isNull())
  {
    out << " " << sygusGrammarString(sygusType);
  }
  out << ")";
}

void Smt2Printer::toStreamCmdGetInterpolNext(std::ostream& out) const
{
  out << "(get-interpolant-next)";
}

void Smt2Printer::toStreamCmdGetAbduct(std::ostream& out,
                                       const std::string& name,
                                       Node conj,
                                       TypeNode sygusType) const
{
  out << "(get-abduct " << name << " " << conj << " ";
  if (!sygusType.isNull())
  {
    out << sygusGrammarString(sygusType);
  }
  out << ")";
}

void Smt2Printer::toStreamCmdGetAbductNext(std::ostream& out) const
{
  out << "(get-abduct-next)";
}

void Smt2Printer::toStreamCmdGetQuantifierElimination(std::ostream& out,
                                                      Node n,
                                                      bool doFull) const
{
  out << "(" << (doFull ? "get-qe" : "get-qe-disjunct") << " " << n << ")";
}

void Smt2Printer::toStreamCmdGetUnsatAssumptions(std::ostream& out) const
{
  out << "(get-unsat-assumptions)";
}

void Smt2Printer::toStreamCmdGetUnsatCore(std::ostream& out) const
{
  out << "(get-unsat-core)";
}

void Smt2Printer::toStreamCmdGetDifficulty(std::ostream& out) const
{
  out << "(get-difficulty)";
}

void Smt2Printer::toStreamCmdGetTimeoutCore(std::ostream& out) const
{
  out << "(get-timeout-core)";
}

void Smt2Printer::toStreamCmdGetTimeoutCoreAssuming(
    std::ostream& out, const std::vector<Node>& assumptions) const
{
  out << "(get-timeout-core-assuming (";
  printTermList(out, assumptions);
  out << "))";
}

void Smt2Printer::toStreamCmdGetLearnedLiterals(std::ostream& out,
                                                modes::LearnedLitType t) const
{
  out << "(get-learned-literals";
  if (t != modes::LearnedLitType::INPUT)
  {
    out << " :" << t;
  }
  out << ")";
}

void Smt2Printer::toStreamCmdGetAssertions(std::ostream& out) const
{
  out << "(get-assertions)";
}

void Smt2Printer::toStreamCmdSetBenchmarkLogic(std::ostream& out,
                                               const std::string& logic) const
{
  out << "(set-logic " << logic << ")";
}

void Smt2Printer::toStreamCmdSetInfo(std::ostream& out,
                                     const std::string& flag,
                                     const std::string& value) const
{
  out << "(set-info :" << flag << " " << value << ")";
}

void Smt2Printer::toStreamCmdGetInfo(std::ostream& out,
                                     const std::string& flag) const
{
  out << "(get-info :" << flag << ")";
}

void Smt2Printer::toStreamCmdSetOption(std::ostream& out,
                                       const std::string& flag,
                                       const std::string& value) const
{
  out << "(set-option :" << flag << " ";
  if (flag == "diagnostic-output-channel" || flag == "regular-output-channel"
      || flag == "in")
  {
    out << "\"" << value << "\"";
  }
  else
  {
    out << value;
  }
  out << ")";
}

void Smt2Printer::toStreamCmdGetOption(std::ostream& out,
                                       const std::string& flag) const
{
  out << "(get-option :" << flag << ")";
}

void Smt2Printer::toStreamCmdDatatypeDeclaration(
    std::ostream& out, const std::vector<TypeNode>& datatypes) const
{
  if (datatypes.empty())
  {
    return;
  }
  const DType& first = datatypes[0].getDType();
  if (first.isTuple())
  {
    return;
  }
  out << "(declare-" << (first.isCodatatype() ? "co" : "") << "datatypes (";
  for (const TypeNode& t : datatypes)
  {
    const DType& dt = t.getDType();
    out << "(" << quoteSymbol(dt.getName()) << " " << dt.getNumParameters()
        << ")";
  }
  out << ") (";
  for (const TypeNode& t : datatypes)
  {
    const DType& dt = t.getDType();
    if (dt.isParametric())
    {
      out << "(par (";
      for (size_t i = 0; i < dt.getNumParameters(); ++i)
      {
        if (i > 0) out << " ";
        printSort(out, dt.getParameter(i));
      }
      out << ")";
    }
    out << "(";
    toStreamDatatype(out, dt);
    out << ")";
    if (dt.isParametric()) out << ")";
  }
  out << "))";
}

void Smt2Printer::toStreamCmdReset(std::ostream& out) const
{
  out << "(reset)";
}

void Smt2Printer::toStreamCmdResetAssertions(std::ostream& out) const
{
  out << "(reset-assertions)";
}

void Smt2Printer::toStreamCmdQuit(std::ostream& out) const
{
  out << "(exit)";
}

void Smt2Printer::toStreamCmdDeclareHeap(std::ostream& out,
                                         TypeNode locType,
                                         TypeNode dataType) const
{
  out << "(declare-heap (";
  printSort(out, locType);
  out << " ";
  printSort(out, dataType);
  out << "))";
}

}  // namespace quzo::internal::printer::smt2
