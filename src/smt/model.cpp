/* The model record; it prints through the printer of the stream. */
#include "smt/model.h"

#include <ostream>

#include "options/io_utils.h"
#include "printer/printer.h"

namespace quzo::internal::smt
{

Model::Model(bool isKnownSat, const std::string& inputName)
    : d_inputName(inputName), d_isKnownSat(isKnownSat)
{
}

void Model::addDeclaredSort(const TypeNode& tn,
                            const std::vector<Node>& elements)
{
  d_sorts.push_back(tn);
  d_domainElements[tn] = elements;
}

void Model::addDeclaredTerm(const Node& n, const Node& value)
{
  d_terms.push_back(n);
  d_termValues[n] = value;
}

void Model::setHeapModel(const Node& heap, const Node& nil)
{
  d_heap = heap;
  d_nil = nil;
}

bool Model::getHeapModel(Node& heap, Node& nil) const
{
  if (d_heap.isNull() || d_nil.isNull())
  {
    return false;
  }
  heap = d_heap;
  nil = d_nil;
  return true;
}

const std::vector<Node>& Model::getDomainElements(const TypeNode& tn) const
{
  static const std::vector<Node> kNone;
  auto it = d_domainElements.find(tn);
  return it == d_domainElements.end() ? kNone : it->second;
}

Node Model::getValue(TNode n) const
{
  auto it = d_termValues.find(n);
  return it == d_termValues.end() ? Node::null() : it->second;
}

std::ostream& operator<<(std::ostream& out, const Model& m)
{
  options::ioutils::Scope scope(out);
  options::ioutils::applyDagThresh(out, 0);
  Printer::getPrinter(out)->toStream(out, m);
  return out;
}

}  // namespace quzo::internal::smt
