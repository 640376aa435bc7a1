/*
 * The public interface of the parser library: InputParser, SymbolManager,
 * Command and the parse exceptions.
 */
#ifndef QUZO__PARSER__QUZO_PARSER_H
#define QUZO__PARSER__QUZO_PARSER_H

#include "parser/command.h"
#include "parser/input_parser.h"
#include "parser/parser_exception.h"
#include "parser/symbol_manager.h"

#endif
