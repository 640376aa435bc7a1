/*
 * The tree printer of the output language "ast": terms as their internal
 * structure with kind names, "(LET _let_1 := ... IN ...)" for shared
 * subterms, and a short call-like form of the common commands and statuses.
 * Commands without a tree form keep the base printer's error line.
 *
 * Terms and models are in ast_printer.cpp, commands and statuses in
 * ast_printer_commands.cpp.
 */
#ifndef QUZO__PRINTER__AST__AST_PRINTER_H
#define QUZO__PRINTER__AST__AST_PRINTER_H

#include <cstdint>

#include "printer/printer.h"

namespace quzo::internal::printer::ast
{

class AstPrinter : public Printer
{
 public:
  using Printer::toStream;

  /** Writes a term under the stream's DAG threshold and node depth. */
  void toStream(std::ostream& out, TNode n) const override;
  /** Writes the internal name of a kind. */
  void toStream(std::ostream& out, Kind k) const override;
  void toStream(std::ostream& out, const smt::Model& m) const override;
  void toStreamSortInModel(std::ostream& out,
                           TypeNode tn,
                           const std::vector<Node>& elements) const override;
  void toStreamTermInModel(std::ostream& out,
                           Node n,
                           Node value) const override;

  /* Command statuses and command texts; in ast_printer_commands.cpp. Each
   * command text ends with a newline. */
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
  void toStreamCmdCheckSat(std::ostream& out) const override;
  void toStreamCmdCheckSatAssuming(
      std::ostream& out, const std::vector<Node>& nodes) const override;
  void toStreamCmdQuery(std::ostream& out, Node n) const override;
  void toStreamCmdSimplify(std::ostream& out, Node n) const override;
  void toStreamCmdGetValue(std::ostream& out,
                           const std::vector<Node>& nodes) const override;
  void toStreamCmdGetAssignment(std::ostream& out) const override;
  void toStreamCmdGetModel(std::ostream& out) const override;
  void toStreamCmdGetProof(std::ostream& out,
                           modes::ProofComponent c) const override;
  void toStreamCmdGetUnsatCore(std::ostream& out) const override;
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

 private:
  /**
   * Writes n; depth counts down to 0, below which applications show
   * "(...)" for their children (negative: unlimited). With letBelow, the
   * subterms of n that lbind numbers are written as their let names
   * (operators and the parts of binders other than their bodies are written
   * out); with letTop, so is n itself. lbind also serves the let scopes of
   * the bodies of binders inside n.
   */
  void toStream(std::ostream& out,
                TNode n,
                int64_t depth,
                LetBinding* lbind,
                bool letBelow,
                bool letTop) const;
  /** Writes n in a LET of its shared subterms (by lbind, may be null). */
  void toStreamWithLetify(std::ostream& out,
                          TNode n,
                          int64_t depth,
                          LetBinding* lbind) const;
};

}  // namespace quzo::internal::printer::ast

#endif
