/*
 * The tree printer: nodes in the internal syntax, with internal kind names.
 */
#ifndef QUZO__PRINTER__AST__AST_PRINTER_H
#define QUZO__PRINTER__AST__AST_PRINTER_H

#include "printer/printer.h"

namespace quzo::internal::printer::ast
{

class AstPrinter : public Printer
{
 public:
  void toStream(std::ostream& out, TNode n) const override;
  void toStream(std::ostream& out, Kind k) const override;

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
};

}  // namespace quzo::internal::printer::ast

#endif
