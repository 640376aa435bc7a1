/*
 * The SMT-LIB printer: terms, types, constants, commands, models and
 * responses in SMT-LIB 2.6 syntax, for the output languages SMT-LIB 2.6 and
 * SyGuS 2 alike. Terms are written iteratively (deep terms need no deep
 * call stack), with let bindings of shared subterms by the stream's DAG
 * threshold; sorts are never let-bound.
 *
 * The members are spread over several files, listed by group below.
 */
#ifndef QUZO__PRINTER__SMT2__SMT2_PRINTER_H
#define QUZO__PRINTER__SMT2__SMT2_PRINTER_H

#include <cstdint>
#include <string>
#include <vector>

#include "expr/skolem_id.h"
#include "printer/printer.h"

namespace quzo::internal
{
class DType;
class Rational;
}  // namespace quzo::internal

namespace quzo::internal::printer::smt2
{

class Smt2Printer : public Printer
{
 public:
  /**
   * The standard variant serves SMT-LIB 2.6 and SyGuS 2; the yex variant,
   * which the yex proof output builds for itself, changes only the forms of
   * declare-sort, declare-fun and define-fun.
   */
  enum class Variant
  {
    STANDARD_VARIANT = 0,
    YEX_VARIANT = 1
  };
  explicit Smt2Printer(Variant variant = Variant::STANDARD_VARIANT)
      : d_variant(variant)
  {
  }

  using Printer::toStream;

  /* ---- Terms, types and kinds (smt2_printer.cpp) ---- */

  /** Writes n with the stream's node depth, let-binding shared subterms by
   * the stream's DAG threshold. */
  void toStream(std::ostream& out, TNode n) const override;
  /** Writes n with the caller's let binding (no new bindings). */
  void toStream(std::ostream& out,
                TNode n,
                const LetBinding* lbind,
                bool lbindTop) const override;
  /** Writes the SMT-LIB name of a kind. */
  void toStream(std::ostream& out, Kind k) const override;
  /**
   * Writes n wrapped in "(let ((_let_N ...)) ...)" definitions of the
   * subterms that occur more than dagThresh times (none when it is 0).
   */
  void toStreamWithLetify(std::ostream& out,
                          TNode n,
                          int64_t toDepth,
                          int64_t dagThresh) const;
  /**
   * The iterative walk: writes n, cutting at depth toDepth (negative:
   * unlimited) with "(...)", and writing the let-bound subterms (by lbind,
   * may be null) as their let variables; with lbindTop false n itself is
   * written out even when it is let-bound.
   */
  void toStream(std::ostream& out,
                TNode n,
                const LetBinding* lbind,
                int64_t toDepth,
                bool lbindTop) const;

  /** The SMT-LIB name of a kind, or its internal name. */
  static std::string smtKindString(Kind k);
  /** The name of an application, with the sequence names of the string
   * operators applied to sequences. */
  static std::string smtKindStringOf(TNode n);

  /* ---- Models, cores and responses (smt2_printer_model.cpp) ---- */

  void toStream(std::ostream& out, const smt::Model& m) const override;
  void toStream(std::ostream& out, const UnsatCore& core) const override;
  void toStreamSortInModel(std::ostream& out,
                           TypeNode tn,
                           const std::vector<Node>& elements) const override;
  void toStreamTermInModel(std::ostream& out,
                           Node n,
                           Node value) const override;

  /* ---- Declaration fragments and grammars (smt2_printer_sygus.cpp) ---- */

  /**
   * The grammar text of a sygus datatype type: "((A T) ...)((A T (rule
   * ...)) ...)" with the non-terminals in breadth-first order of first
   * appearance; "" when t is null or not a sygus datatype.
   */
  static std::string sygusGrammarString(const TypeNode& t);
  /** "(" argument types ") " range type: the signature of a function. */
  static void toStreamDeclareType(std::ostream& out,
                                  const std::vector<TypeNode>& argTypes,
                                  const TypeNode& range);
  /** "((x T) (y U))": a list of variables with their sorts. */
  static void toStreamSortedVarList(std::ostream& out,
                                    const std::vector<Node>& vars);
  /** The constructors of a datatype with their selectors and field sorts. */
  static void toStreamDatatype(std::ostream& out, const DType& dt);
  /** Writes a type with the DAG threshold 0 (the stream's settings are
   * restored afterwards). */
  static void toStreamType(std::ostream& out, const TypeNode& t);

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
  void toStreamCmdFindSynthNext(std::ostream& out) const override;
  void toStreamCmdSimplify(std::ostream& out, Node n) const override;
  void toStreamCmdGetValue(std::ostream& out,
                           const std::vector<Node>& nodes) const override;
  void toStreamCmdGetAssignment(std::ostream& out) const override;
  void toStreamCmdGetModel(std::ostream& out) const override;
  void toStreamCmdBlockModelValues(
      std::ostream& out, const std::vector<Node>& nodes) const override;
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

  void toStreamCmdFindSynth(std::ostream& out,
                            modes::FindSynthTarget fst,
                            TypeNode sygusType) const override;
  void toStreamCmdBlockModel(std::ostream& out,
                             modes::BlockModelsMode mode) const override;
  void toStreamCmdGetProof(std::ostream& out,
                           modes::ProofComponent c) const override;

 private:
  /**
   * Writes the part of n that precedes its children. True when n is
   * written completely; false when "(", the operator and a blank are
   * written and the caller writes the children and ")".
   */
  bool toStreamBase(std::ostream& out,
                    TNode n,
                    const LetBinding* lbind,
                    int64_t toDepth) const;
  /** Writes a constant (smt2_printer_constants.cpp). */
  void toStreamConstant(std::ostream& out,
                        TNode n,
                        const LetBinding* lbind,
                        int64_t toDepth) const;
  /** Writes a rational constant of sort Real (isReal) or Int. */
  static void toStreamRational(std::ostream& out,
                               const Rational& r,
                               bool isReal);
  /** Writes an operator of a datatype application (constructor, selector,
   * tester or updater); true when that completes the term. */
  bool toStreamDatatypeOperator(std::ostream& out,
                                TNode n,
                                const LetBinding* lbind,
                                int64_t toDepth) const;
  /** Writes a quantifier, lambda or witness. */
  void toStreamBinder(std::ostream& out, TNode n, int64_t toDepth) const;
  /**
   * Writes the definition form of a skolem: "@" and its identifier, then
   * what it stands for (cacheVal; the children of an SEXPR). Unless
   * applied, parenthesised when there is a cacheVal; when applied, followed
   * by a blank so that the arguments join the same list.
   */
  void toStreamSkolem(std::ostream& out,
                      TNode cacheVal,
                      SkolemId id,
                      bool isApplied,
                      int64_t toDepth,
                      const LetBinding* lbind) const;

  Variant d_variant;
};

}  // namespace quzo::internal::printer::smt2

#endif
