#ifndef PARSER_HMIPARSERITEMS_H
#define PARSER_HMIPARSERITEMS_H

// The item interfaces every operator, function and variable of the
// expression parser implements. Items are created on the heap; the registry
// that holds one owns it.

class HMICompilerI;
class HMICompilerStateI;
class HMIRegistrarI;

class HMICalcParserItemI
{
public:
    virtual const char *getID() const { return getSymbol(); }
    virtual const char *getSymbol() const = 0;
    virtual const char *getHelpString() const = 0;
    virtual const char *getDescription() const = 0;
    // Same result for the same arguments: the compiler may compute it once.
    virtual bool isConstant() const = 0;
    virtual double evaluate(unsigned nbArgs, const double *args) = 0;
    virtual ~HMICalcParserItemI() {}
};

class HMIOperatorI : public HMICalcParserItemI
{
public:
    bool isConstant() const override { return true; }
    virtual int getPrecedence() const = 0;
    virtual bool isUnaryOp() const { return false; }
    virtual HMIOperatorI *spawn() const = 0;
};

class HMIFunctionI : public HMICalcParserItemI
{
public:
    bool isConstant() const override { return true; }
    // -1: any number of arguments, at least one.
    virtual int getNbArgs() const = 0;
    virtual HMICompilerStateI *getCompilerState() { return nullptr; }
    virtual void doLateInitialization(HMICompilerI *, HMIRegistrarI *) {}
    virtual HMIFunctionI *spawn() const = 0;
};

class HMIVariableI : public HMICalcParserItemI
{
public:
    const char *getHelpString() const override { return ""; }
    const char *getDescription() const override { return ""; }
    bool isConstant() const override { return false; }
    virtual HMIVariableI *spawn() const = 0;
    virtual int getNbArgs() const { return 0; }
};

class HMIVariableFactoryI
{
public:
    // A new variable of that name, or null.
    virtual HMIVariableI *create(const char *name) = 0;
    virtual HMIVariableFactoryI *spawn() const = 0;
    virtual ~HMIVariableFactoryI() {}
};

struct HMISyntax
{
    char m_decimalPoint = '.';
    char m_argSeparator = ',';
};

#endif
