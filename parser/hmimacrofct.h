#ifndef PARSER_HMIMACROFCT_H
#define PARSER_HMIMACROFCT_H

#include "parser/hmiparseritems.h"

#include <string>
#include <vector>

class HMICalcParser;
struct HMISyntax;

// A function defined in expression text, "macro(x, y)" with a body such as
// "2*x+y". It owns a parser copied from the defining one, in which each
// argument is a variable bound to a slot of the argument array.
class HMIMacroFct : public HMIFunctionI
{
public:
    HMIMacroFct();
    ~HMIMacroFct() override;
    HMIMacroFct(const HMIMacroFct &) = delete;
    HMIMacroFct &operator=(const HMIMacroFct &) = delete;

    const char *getSymbol() const override { return m_symbol.c_str(); }
    const char *getHelpString() const override { return m_helpString.c_str(); }
    const char *getDescription() const override { return m_description.c_str(); }
    // A body that draws random numbers must not be folded into one value.
    bool isConstant() const override { return m_constant; }
    double evaluate(unsigned nbArgs, const double *args) override;
    int getNbArgs() const override { return int(m_nbArgs); }
    void doLateInitialization(HMICompilerI *compiler, HMIRegistrarI *registrar) override;
    HMIFunctionI *spawn() const override;

    void create(const std::string &prototype, const std::string &body, const std::string &description,
                HMICompilerI *compiler, HMIRegistrarI *registrar);
    static void parsePrototype(const std::string &prototype, const HMISyntax &syntax, std::string &name,
                               std::vector<std::string> &argNames);
    void clean();

private:
    HMICalcParser *m_parser = nullptr;
    std::string m_description;
    std::string m_helpString;
    std::string m_symbol;
    std::string m_body;
    std::string m_prototype;
    unsigned m_nbArgs = 0;
    double *m_args = nullptr;
    bool m_initialised = false;
    bool m_constant = true;
};

#endif
