/*
 * Printer: everything the solver writes in an output language goes through
 * this class: terms, sorts, kinds, models, unsat cores, instantiation and
 * skolem lists, the text of commands and the responses to commands. There is
 * one concrete printer per family of languages (the SMT-LIB printer serves
 * SMT-LIB 2.6 and SyGuS 2, the tree printer the internal tree language).
 *
 * Nobody holds a printer: a caller asks getPrinter for the printer of a
 * language, or of the language stored on an output stream
 * (options::ioutils::getOutputLanguage), and gets one owned by a per-thread
 * table. This layer installs the node kernel's printing hook when the
 * library is loaded, so writing a node to a stream prints it in the
 * stream's language.
 *
 * The base class supplies a default for every operation that a concrete
 * printer may leave out: an error line for commands and statuses that a
 * language cannot print, and generic walks over models, cores and lists.
 * The defaults live in printer.cpp (walks, table) and printer_commands.cpp
 * (commands and statuses).
 */
#ifndef QUZO__PRINTER__PRINTER_H
#define QUZO__PRINTER__PRINTER_H

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "expr/kind.h"
#include "expr/node.h"
#include "expr/type_node.h"
#include "options/language.h"
#include "util/learned_lit_type.h"

namespace quzo::modes
{
/* Public modes of the interface (interface/quzo_types.h). */
enum class BlockModelsMode : int32_t;
enum class ProofComponent : int32_t;
enum class FindSynthTarget : int32_t;
}  // namespace quzo::modes

namespace quzo::internal
{

class LetBinding;
class UnsatCore;

namespace smt
{
class Model;
}

namespace theory::quantifiers
{
struct InstantiationList;
struct SkolemList;
}  // namespace theory::quantifiers

class Printer
{
 public:
  virtual ~Printer() = default;

  /**
   * A new printer of a language, in sole ownership: the SMT-LIB printer for
   * LANG_SMTLIB_V2_6 and LANG_SYGUS_V2, the tree printer for LANG_AST. Any
   * other language is an unhandled case (fatal).
   */
  static std::unique_ptr<Printer> makePrinter(Language lang);
  /**
   * The calling thread's printer of a language, made on first use and kept
   * until the thread ends. LANG_AUTO shares the entry of LANG_SMTLIB_V2_6.
   */
  static Printer* getPrinter(Language lang);
  /** The calling thread's printer of the language stored on the stream. */
  static Printer* getPrinter(std::ostream& out);

  /** Writes a term under the stream's print settings. */
  virtual void toStream(std::ostream& out, TNode n) const = 0;
  /**
   * Writes a term whose let-bound subterms (numbered by lbind, which may be
   * null) appear as their let variables; with lbindTop false the term
   * itself is written out even when it is let-bound. Makes no new bindings.
   */
  virtual void toStream(std::ostream& out,
                        TNode n,
                        const LetBinding* lbind,
                        bool lbindTop) const;
  /** Writes a kind. */
  virtual void toStream(std::ostream& out, Kind k) const = 0;
  /** Writes a model: its sorts, then its terms (no frame by default). */
  virtual void toStream(std::ostream& out, const smt::Model& m) const;
  /** Writes an unsat core: an assert command per formula, one per line. */
  virtual void toStream(std::ostream& out, const UnsatCore& core) const;
  /** Writes an instantiation list, one instantiation per line. */
  virtual void toStream(
      std::ostream& out,
      const theory::quantifiers::InstantiationList& is) const;
  /** Writes a skolem list. */
  virtual void toStream(std::ostream& out,
                        const theory::quantifiers::SkolemList& sks) const;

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

  /** Writes a sort of a model with its domain elements. */
  virtual void toStreamSortInModel(std::ostream& out,
                                   TypeNode tn,
                                   const std::vector<Node>& elements) const = 0;
  /** Writes a term of a model with its value. */
  virtual void toStreamTermInModel(std::ostream& out,
                                   Node n,
                                   Node value) const = 0;

  /*
   * Commands built from solver objects; each takes them apart and calls the
   * virtual command operation above.
   */
  /** declare-sort of a sort (its arity for a sort constructor, else 0). */
  void toStreamCmdDeclareType(std::ostream& out, TypeNode type) const;
  /** declare-fun of a variable, from its (unchecked) type. */
  void toStreamCmdDeclareFunction(std::ostream& out, const Node& v) const;
  /**
   * define-fun of f with the value lambda: the formals and body of its
   * lambda form, or no formals and lambda itself as body when it has none.
   */
  void toStreamCmdDefineFunction(std::ostream& out,
                                 Node f,
                                 Node lambda) const;
  /** define-fun(s)-rec of functions with their lambdas. */
  void toStreamCmdDefineFunctionRec(std::ostream& out,
                                    const std::vector<Node>& funcs,
                                    const std::vector<Node>& lambdas) const;
  /* Commands that no language prints: each writes the error line. */
  void toStreamCmdSetUserAttribute(std::ostream& out,
                                   const std::string& attr,
                                   Node n) const;
  void toStreamCmdGetInstantiations(std::ostream& out) const;
  void toStreamCmdSetExpressionName(std::ostream& out,
                                    Node n,
                                    const std::string& name) const;

 protected:
  /** "ERROR: don't know how to print <name> command", no newline. */
  static void printUnknownCommand(std::ostream& out, const std::string& name);
  /** "ERROR: don't know how to print <name> command status" and a newline. */
  static void printUnknownCommandStatus(std::ostream& out,
                                        const std::string& name);

  Printer() = default;
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

 private:
  /** The calling thread's printers, by language value 0, 1, 2. */
  static thread_local std::unique_ptr<Printer> d_printers[3];
};

}  // namespace quzo::internal

#endif
