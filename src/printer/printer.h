/*
 * Printer: writes nodes and kinds in an output language. Each thread keeps
 * one printer per language, made on first use; the language is the one set
 * on the stream (options::ioutils::getOutputLanguage). This layer installs
 * the node kernel's printing hook when the library is loaded.
 *
 * Besides nodes and kinds, a printer writes the text of every command and
 * the responses to commands. The printing of models, cores and the other
 * outputs of the solver is added to this interface by the later printing
 * work.
 */
#ifndef QUZO__PRINTER__PRINTER_H
#define QUZO__PRINTER__PRINTER_H

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "options/language.h"
#include "util/learned_lit_type.h"
#include "util/operation_modes.h"

namespace quzo::internal
{

class Printer
{
 public:
  virtual ~Printer() = default;

  /** The calling thread's printer of the language set on the stream. */
  static Printer* getPrinter(std::ostream& out);
  /** The calling thread's printer of a language (LANG_AUTO: SMT-LIB). */
  static Printer* getPrinter(Language lang);

  /** Writes a node. */
  virtual void toStream(std::ostream& out, TNode n) const = 0;
  /** Writes a kind. */
  virtual void toStream(std::ostream& out, Kind k) const = 0;

  /*
   * Responses to commands (command statuses), each ending with a newline
   * and a flush. The defaults, for a language that has no text for them,
   * write an "ERROR: don't know how to print" line naming the status.
   * Defined in printer_commands.cpp.
   */
  virtual void toStreamCmdSuccess(std::ostream& out) const;
  virtual void toStreamCmdInterrupted(std::ostream& out) const;
  virtual void toStreamCmdUnsupported(std::ostream& out) const;
  virtual void toStreamCmdFailure(std::ostream& out,
                                  const std::string& message) const;
  virtual void toStreamCmdRecoverableFailure(std::ostream& out,
                                             const std::string& message) const;

  /*
   * The text of a command, without a trailing newline. The defaults write
   * "ERROR: don't know how to print <name> command" and nothing of the
   * arguments. Defined in printer_commands.cpp.
   */
  virtual void toStreamCmdEmpty(std::ostream& out,
                                const std::string& name) const;
  virtual void toStreamCmdEcho(std::ostream& out,
                               const std::string& output) const;
  virtual void toStreamCmdAssert(std::ostream& out, Node n) const;
  virtual void toStreamCmdPush(std::ostream& out, uint32_t nscopes) const;
  virtual void toStreamCmdPop(std::ostream& out, uint32_t nscopes) const;
  virtual void toStreamCmdDeclareFunction(
      std::ostream& out,
      const std::string& id,
      const std::vector<TypeNode>& argTypes,
      TypeNode type) const;
  virtual void toStreamCmdDeclarePool(
      std::ostream& out,
      const std::string& id,
      TypeNode type,
      const std::vector<Node>& initValue) const;
  virtual void toStreamCmdDeclareOracleFun(
      std::ostream& out,
      const std::string& id,
      const std::vector<TypeNode>& argTypes,
      TypeNode type,
      const std::string& binName) const;
  virtual void toStreamCmdDeclareType(std::ostream& out,
                                      const std::string& id,
                                      uint64_t arity) const;
  virtual void toStreamCmdDefineType(std::ostream& out,
                                     const std::string& id,
                                     const std::vector<TypeNode>& params,
                                     TypeNode t) const;
  virtual void toStreamCmdDefineFunction(std::ostream& out,
                                         const std::string& id,
                                         const std::vector<Node>& formals,
                                         TypeNode range,
                                         Node formula) const;
  virtual void toStreamCmdDefineFunctionRec(
      std::ostream& out,
      const std::vector<Node>& funcs,
      const std::vector<std::vector<Node>>& formals,
      const std::vector<Node>& formulas) const;
  virtual void toStreamCmdCheckSat(std::ostream& out) const;
  virtual void toStreamCmdCheckSatAssuming(
      std::ostream& out, const std::vector<Node>& nodes) const;
  virtual void toStreamCmdQuery(std::ostream& out, Node n) const;
  virtual void toStreamCmdDeclareVar(std::ostream& out,
                                     const std::string& id,
                                     TypeNode type) const;
  virtual void toStreamCmdSynthFun(std::ostream& out,
                                   const std::string& id,
                                   const std::vector<Node>& vars,
                                   TypeNode rangeType,
                                   TypeNode sygusType) const;
  virtual void toStreamCmdConstraint(std::ostream& out, Node n) const;
  virtual void toStreamCmdAssume(std::ostream& out, Node n) const;
  virtual void toStreamCmdInvConstraint(
      std::ostream& out, Node inv, Node pre, Node trans, Node post) const;
  virtual void toStreamCmdCheckSynth(std::ostream& out) const;
  virtual void toStreamCmdCheckSynthNext(std::ostream& out) const;
  virtual void toStreamCmdFindSynth(std::ostream& out,
                                    modes::FindSynthTarget fst,
                                    TypeNode sygusType) const;
  virtual void toStreamCmdFindSynthNext(std::ostream& out) const;
  virtual void toStreamCmdSimplify(std::ostream& out, Node n) const;
  virtual void toStreamCmdGetValue(std::ostream& out,
                                   const std::vector<Node>& nodes) const;
  virtual void toStreamCmdGetAssignment(std::ostream& out) const;
  virtual void toStreamCmdGetModel(std::ostream& out) const;
  virtual void toStreamCmdBlockModel(std::ostream& out,
                                     modes::BlockModelsMode mode) const;
  virtual void toStreamCmdBlockModelValues(
      std::ostream& out, const std::vector<Node>& nodes) const;
  virtual void toStreamCmdGetProof(std::ostream& out,
                                   modes::ProofComponent c) const;
  virtual void toStreamCmdGetInterpol(std::ostream& out,
                                      const std::string& name,
                                      Node conj,
                                      TypeNode sygusType) const;
  virtual void toStreamCmdGetInterpolNext(std::ostream& out) const;
  virtual void toStreamCmdGetAbduct(std::ostream& out,
                                    const std::string& name,
                                    Node conj,
                                    TypeNode sygusType) const;
  virtual void toStreamCmdGetAbductNext(std::ostream& out) const;
  virtual void toStreamCmdGetQuantifierElimination(std::ostream& out,
                                                   Node n,
                                                   bool doFull) const;
  virtual void toStreamCmdGetUnsatAssumptions(std::ostream& out) const;
  virtual void toStreamCmdGetUnsatCore(std::ostream& out) const;
  virtual void toStreamCmdGetDifficulty(std::ostream& out) const;
  virtual void toStreamCmdGetTimeoutCore(std::ostream& out) const;
  virtual void toStreamCmdGetTimeoutCoreAssuming(
      std::ostream& out, const std::vector<Node>& assumptions) const;
  virtual void toStreamCmdGetLearnedLiterals(std::ostream& out,
                                            modes::LearnedLitType t) const;
  virtual void toStreamCmdGetAssertions(std::ostream& out) const;
  virtual void toStreamCmdSetBenchmarkLogic(std::ostream& out,
                                            const std::string& logic) const;
  virtual void toStreamCmdSetInfo(std::ostream& out,
                                  const std::string& flag,
                                  const std::string& value) const;
  virtual void toStreamCmdGetInfo(std::ostream& out,
                                  const std::string& flag) const;
  virtual void toStreamCmdSetOption(std::ostream& out,
                                    const std::string& flag,
                                    const std::string& value) const;
  virtual void toStreamCmdGetOption(std::ostream& out,
                                    const std::string& flag) const;
  virtual void toStreamCmdDatatypeDeclaration(
      std::ostream& out, const std::vector<TypeNode>& datatypes) const;
  virtual void toStreamCmdReset(std::ostream& out) const;
  virtual void toStreamCmdResetAssertions(std::ostream& out) const;
  virtual void toStreamCmdQuit(std::ostream& out) const;
  virtual void toStreamCmdDeclareHeap(std::ostream& out,
                                      TypeNode locType,
                                      TypeNode dataType) const;

  /** Writes "ERROR: don't know how to print get-instantiations command". */
  void toStreamCmdGetInstantiations(std::ostream& out) const;

 protected:
  /** "ERROR: don't know how to print <name> command", no newline. */
  static void printUnknownCommand(std::ostream& out, const std::string& name);
  /** "ERROR: don't know how to print <name> command status" and a newline. */
  static void printUnknownCommandStatus(std::ostream& out,
                                        const std::string& name);

  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;
};

}  // namespace quzo::internal

#endif
