/*
 * Declares two abstract layers of a symbol registry and holds no state. The public layer defines,
 * counts, fetches and removes symbols; the second adds what the compiler needs, such as lookups
 * that report success as a bool and hand back an index by reference. The second layer has a
 * defineVar that takes a name, which would hide the one taking a variable without the using
 * declaration.
 */
#ifndef PARSER_HMIREGISTRARI_H
#define PARSER_HMIREGISTRARI_H

#include "parser/hmiparseritems.h"

#include <string>
#include <vector>

// The public calls of a symbol registry; the parser object answers them too.
class HMIRegistrarPublicI
{
public:
    // The variable must come from the heap, since the registry that holds it owns it.
    virtual void defineVar(HMIVariableI *variable) = 0;
    virtual void redefineVar(HMIVariableI *variable) = 0;
    virtual void undefineVar(const char *name) = 0;
    virtual void undefineAllVars() = 0;
    virtual HMIVariableI *getVarBySymbol(const char *name) const = 0;
    virtual HMIVariableI *getVar(unsigned index) const = 0;
    virtual unsigned getNbDefinedVars() const = 0;
    virtual void defineConst(const char *name, double value) = 0;
    virtual unsigned getNbDefinedConsts() const = 0;
    virtual void getConst(unsigned index, std::string &name, double &value) const = 0;
    virtual void undefineConst(const char *name) = 0;
    virtual void defineFunc(HMIFunctionI *function) = 0;
    virtual unsigned getNbDefinedFuncs() const = 0;
    virtual HMIFunctionI *getFunc(unsigned index) const = 0;
    virtual void undefineFunc(HMIFunctionI *function) = 0;
    virtual void defineOp(HMIOperatorI *op) = 0;
    virtual unsigned getNbDefinedOps() const = 0;
    virtual HMIOperatorI *getOp(unsigned index) const = 0;
    virtual void undefineOp(HMIOperatorI *op) = 0;
    virtual void setSyntax(const HMISyntax &syntax) = 0;
    // Returned by value: HMIMacroFct::create works on a snapshot that a later setSyntax does not
    // alter.
    virtual HMISyntax getSyntax() const = 0;
    virtual ~HMIRegistrarPublicI() {}
};

// What the compiler asks of the registry while it compiles.
class HMIRegistrarI : public HMIRegistrarPublicI
{
public:
    using HMIRegistrarPublicI::defineVar;
    // Takes ownership of the factory.
    virtual void setVarFactory(HMIVariableFactoryI *factory) = 0;
    // Defines a variable made by the factory.
    virtual void defineVar(const char *name) = 0;
    virtual bool isVarDefined(const char *name) const = 0;
    virtual bool findOp(const char *symbol, bool unary, unsigned &index) const = 0;
    virtual bool isAFunction(const char *name, unsigned &index) const = 0;
    // nbArgs is signed like the result of getNbArgs, where -1 stands for one or more arguments.
    virtual bool findFunction(const char *name, int nbArgs, unsigned &index) const = 0;
    // Gives a list because functions may share a name and differ in their number of arguments.
    virtual std::vector<HMIFunctionI *> findFunctions(const char *name) const = 0;
    virtual bool findFunctionExact(const char *name, int nbArgs, unsigned &index) const = 0;
    virtual bool findConst(const char *name, unsigned &index) const = 0;
    // The longest operator symbol that the first characters of text spell.
    virtual bool areNextCharsOpString(const char *text, unsigned length, std::string &symbol) const = 0;
    virtual HMIRegistrarI *spawn() const = 0;
};

#endif
