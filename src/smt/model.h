/*
 * The model in the form that the printers print for get-model: the
 * requested sorts with their domain elements, the declared terms with their
 * values, in order of addition, and the separation-logic heap and nil
 * value. A plain record with no link back to the solver; filled for one
 * request, printed and dropped.
 */
#ifndef QUZO__SMT__MODEL_H
#define QUZO__SMT__MODEL_H

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "expr/node.h"
#include "expr/type_node.h"

namespace quzo::internal::smt
{

class Model
{
 public:
  /**
   * @param isKnownSat the model belongs to a sat answer (else unknown)
   * @param inputName the name of the input that produced it
   */
  Model(bool isKnownSat, const std::string& inputName);

  /** Appends tn and sets its elements (a sort added twice is listed
   * twice, with the last elements). */
  void addDeclaredSort(const TypeNode& tn, const std::vector<Node>& elements);
  /** Appends n and sets its value (likewise). */
  void addDeclaredTerm(const Node& n, const Node& value);
  void setHeapModel(const Node& heap, const Node& nil);
  /** False, leaving the arguments alone, unless both heap and nil are set. */
  bool getHeapModel(Node& heap, Node& nil) const;

  const std::vector<TypeNode>& getDeclaredSorts() const { return d_sorts; }
  /** The elements of an added sort; an empty list for any other. */
  const std::vector<Node>& getDomainElements(const TypeNode& tn) const;
  const std::vector<Node>& getDeclaredTerms() const { return d_terms; }
  /** The value of an added term; the null node for any other. */
  Node getValue(TNode n) const;
  const std::string& getInputName() const { return d_inputName; }
  bool isKnownSat() const { return d_isKnownSat; }

 private:
  std::string d_inputName;
  bool d_isKnownSat;
  std::vector<TypeNode> d_sorts;
  std::map<TypeNode, std::vector<Node>> d_domainElements;
  std::vector<Node> d_terms;
  std::map<Node, Node> d_termValues;
  Node d_heap;
  Node d_nil;
};

/**
 * Writes m with the printer of out's output language, with the DAG threshold
 * 0 (no let-binding); out's settings are restored afterwards.
 */
std::ostream& operator<<(std::ostream& out, const Model& m);

}  // namespace quzo::internal::smt

#endif
