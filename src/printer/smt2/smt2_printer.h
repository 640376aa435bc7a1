/*
 * The SMT-LIB printer: terms, types and constants in SMT-LIB 2.6 syntax.
 * This is the basic node printer: every subterm is written in full (no
 * let-bindings); commands, models and the finer points of output come with
 * the later printing work.
 */
#ifndef QUZO__PRINTER__SMT2__SMT2_PRINTER_H
#define QUZO__PRINTER__SMT2__SMT2_PRINTER_H

#include <string>

#include "printer/printer.h"

namespace quzo::internal::printer::smt2
{

class Smt2Printer : public Printer
{
 public:
  void toStream(std::ostream& out, TNode n) const override;
  void toStream(std::ostream& out, Kind k) const override;

  /* Command statuses and command texts; in smt2_printer_commands.cpp. */
  void toStreamCmdSuccess(std::ostream& out) const override;
  void toStreamCmdInterrupted(std::ostream& out) const override;
  void toStreamCmdUnsupported(std::ostream& out) const override;
  void toStreamCmdFailure(std::ostream& out,
                          const std::string& message) const override;
  void toStreamCmdRecoverableFailure(
      std::ostream& out, const std::string& message) const override;

  void toStreamCmdEmpty(std::ostream& out,
                        const std::string& name) const override;
  void toStreamCmdEcho(std::ostream& out,
                       const std::string& output) const override;
  void toStreamCmdAssert(std::ostream& out, Node n) const override;
  void toStreamCmdPush(std::ostream& out, uint32_t nscopes) const override;
  void toStreamCmdPop(std::ostream& out, uint32_t nscopes) const override;
  void toStreamCmdDeclareFunction(std::ostream& out,
                                  const std::string& id,
                                  const std::vector<TypeNode>& argTypes,
                                  TypeNode type) const override;
  void toStreamCmdDeclarePool(std::ostream& out,
                              const std::string& id,
                              TypeNode type,
                              const std::vector<Node>& initValue) const override;
  void toStreamCmdDeclareOracleFun(std::ostream& out,
                                   const std::string& id,
                                   const std::vector<TypeNode>& argTypes,
                                   TypeNode type,
                                   const std::string& binName) const override;
  void toStreamCmdDeclareType(std::ostream& out,
                              const std::string& id,
                              uint64_t arity) const override;
  void toStreamCmdDefineType(std::ostream& out,
                             const std::string& id,
                             const std::vector<TypeNode>& params,
                             TypeNode t) const override;
  void toStreamCmdDefineFunction(std::ostream& out,
                                 const std::string& id,
                                 const std::vector<Node>& formals,
                                 TypeNode range,
                                 Node formula) const override;
  void toStreamCmdDefineFunctionRec(
      std::ostream& out,
      const std::vector<Node>& funcs,
      const std::vector<std::vector<Node>>& formals,
      const std::vector<Node>& formulas) const override;
  void toStreamCmdCheckSat(std::ostream& out) const override;
  void toStreamCmdCheckSatAssuming(
      std::ostream& out, const std::vector<Node>& nodes) const override;
  void toStreamCmdQuery(std::ostream& out, Node n) const override;
  void toStreamCmdDeclareVar(std::ostream& out,
                             const std::string& id,
                             TypeNode type) const override;
  void toStreamCmdSynthFun(std::ostream& out,
                           const std::string& id,
                           const std::vector<Node>& vars,
                           TypeNode rangeType,
                           TypeNode sygusType) const override;
  void toStreamCmdConstraint(std::ostream& out, Node n) const override;
  void toStreamCmdAssume(std::ostream& out, Node n) const override;
  void toStreamCmdInvConstraint(
      std::ostream& out, Node inv, Node pre, Node trans, Node post)
      const override;
  void toStreamCmdCheckSynth(std::ostream& out) const override;
  void toStreamCmdCheckSynthNext(std::ostream& out) const override;
  void toStreamCmdFindSynth(std::ostream& out,
                            modes::FindSynthTarget fst,
                            TypeNode sygusType) const override;
  void toStreamCmdFindSynthNext(std::ostream& out) const override;
  void toStreamCmdSimplify(std::ostream& out, Node n) const override;
  void toStreamCmdGetValue(std::ostream& out,
                           const std::vector<Node>& nodes) const override;
  void toStreamCmdGetAssignment(std::ostream& out) const override;
  void toStreamCmdGetModel(std::ostream& out) const override;
  void toStreamCmdBlockModel(std::ostream& out,
                             modes::BlockModelsMode mode) const override;
  void toStreamCmdBlockModelValues(
      std::ostream& out, const std::vector<Node>& nodes) const override;
  void toStreamCmdGetProof(std::ostream& out,
                           modes::ProofComponent c) const override;
  void toStreamCmdGetInterpol(std::ostream& out,
                              const std::string& name,
                              Node conj,
                              TypeNode sygusType) const override;
  void toStreamCmdGetInterpolNext(std::ostream& out) const override;
  void toStreamCmdGetAbduct(std::ostream& out,
                            const std::string& name,
                            Node conj,
                            TypeNode sygusType) const override;
  void toStreamCmdGetAbductNext(std::ostream& out) const override;
  void toStreamCmdGetQuantifierElimination(std::ostream& out,
                                           Node n,
                                           bool doFull) const override;
  void toStreamCmdGetUnsatAssumptions(std::ostream& out) const override;
  void toStreamCmdGetUnsatCore(std::ostream& out) const override;
  void toStreamCmdGetDifficulty(std::ostream& out) const override;
  void toStreamCmdGetTimeoutCore(std::ostream& out) const override;
  void toStreamCmdGetTimeoutCoreAssuming(
      std::ostream& out, const std::vector<Node>& assumptions) const override;
  void toStreamCmdGetLearnedLiterals(std::ostream& out,
                                     modes::LearnedLitType t) const override;
  void toStreamCmdGetAssertions(std::ostream& out) const override;
  void toStreamCmdSetBenchmarkLogic(std::ostream& out,
                                    const std::string& logic) const override;
  void toStreamCmdSetInfo(std::ostream& out,
                          const std::string& flag,
                          const std::string& value) const override;
  void toStreamCmdGetInfo(std::ostream& out,
                          const std::string& flag) const override;
  void toStreamCmdSetOption(std::ostream& out,
                            const std::string& flag,
                            const std::string& value) const override;
  void toStreamCmdGetOption(std::ostream& out,
                            const std::string& flag) const override;
  void toStreamCmdDatatypeDeclaration(
      std::ostream& out,
      const std::vector<TypeNode>& datatypes) const override;
  void toStreamCmdReset(std::ostream& out) const override;
  void toStreamCmdResetAssertions(std::ostream& out) const override;
  void toStreamCmdQuit(std::ostream& out) const override;
  void toStreamCmdDeclareHeap(std::ostream& out,
                              TypeNode locType,
                              TypeNode dataType) const override;

  /** The SMT-LIB name of a kind, or its internal name. */
  static std::string smtKindString(Kind k);
  /** The name of an application, with the sequence names of the string
   * operators applied to sequences. */
  static std::string smtKindStringOf(TNode n);
};

}  // namespace quzo::internal::printer::smt2

#endif
