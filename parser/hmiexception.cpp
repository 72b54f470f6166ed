/*
 * Turns a parser error, given as a text id with named parameters, into an English message and
 * throws it. hmiThrow and hmiThrowOn both pass the HMIExcepData through
 * HMICalcParserExcepStrEng::format, which looks the id up in a static table and puts the parameter
 * values into the message's placeholders. hmiThrow starts a new exception, while hmiThrowOn adds a
 * record to one already caught. Data and texts are copied into the exception, so the caller's
 * temporaries may die during unwinding. A static constructor fills the table, so no error may be
 * formatted before it has run.
 */
#include "parser/hmiexception.h"

#include "parser/hmitools.h"

// Null and "" both give length 0 and read back as "". m_length and m_bytes are derived from m_str
// here, so the three must change together. The text is copied, so the caller may free it
// afterwards.
void HMIGlobalString::allocStr(const char *text)
{
    m_str = text ? QString::fromLatin1(text) : QString();
    m_length = unsigned(m_str.size());
    m_bytes = m_str.toLatin1();
}

void HMIGlobalString::clean()
{
    m_str.clear();
    m_length = 0;
    m_bytes.clear();
}

// The pointer refers to m_bytes and holds until the next allocStr, clean, assignment or
// destruction of this object. A string that was never set has null m_bytes and still yields "", so
// callers need no null check.
const char *HMIGlobalString::c_str() const
{
    return m_bytes.isNull() ? "" : m_bytes.constData();
}

HMIExcepData::HMIExcepData() = default;

HMIExcepData::HMIExcepData(const char *id, const char *name1, const char *value1)
{
    m_id.allocStr(id);
    addParam(name1, value1);
}

HMIExcepData::HMIExcepData(const char *id, const char *name1, const char *value1, const char *name2,
                           const char *value2)
{
    m_id.allocStr(id);
    addParam(name1, value1);
    addParam(name2, value2);
}

// The members are default-built first, so the assignment starts from zero parameters and empty
// texts.
HMIExcepData::HMIExcepData(const HMIExcepData &other)
{
    *this = other;
}

HMIExcepData &HMIExcepData::operator=(const HMIExcepData &other)
{
    if (this == &other)
        return *this;
    m_id = other.m_id;
    m_nbParams = other.m_nbParams;
    // Slots past m_nbParams are emptied so that a target that held more parameters keeps no old
    // text. Assigning data with one parameter over data with three copies slot 0 and cleans slots
    // 1 to 3.
    for (unsigned i = 0; i < MaxParams; ++i) {
        if (i < m_nbParams) {
            m_paramNames[i] = other.m_paramNames[i];
            m_paramValues[i] = other.m_paramValues[i];
        } else {
            m_paramNames[i].clean();
            m_paramValues[i].clean();
        }
    }
    return *this;
}

// A name that is already present is not replaced: both pairs are stored, and param() finds the
// earlier one.
void HMIExcepData::addParam(const char *name, const char *value)
{
    if (m_nbParams >= MaxParams)
        return;
    m_paramNames[m_nbParams].allocStr(name);
    m_paramValues[m_nbParams].allocStr(value);
    ++m_nbParams;
}

// The match is exact and case-sensitive, and the result is a copy that may outlive this object.
// The name must not be null, since a std::string is built from it. A stored empty value and a
// missing name look the same to the caller.
std::string HMIExcepData::param(const char *name) const
{
    const std::string key(name);
    for (unsigned i = 0; i < m_nbParams; ++i) {
        if (key == m_paramNames[i].c_str())
            return m_paramValues[i].c_str();
    }
    return std::string();
}

HMIException::~HMIException() = default;

HMICalcParserExcepStrEng HMICalcParserExcepStrEng::m_instance;

// Each id must equal the m_id of the thrown data exactly, and a placeholder is a percent sign
// followed by a parameter name. Entry order matters only if an id is repeated, as the first match
// wins.
HMICalcParserExcepStrEng::HMICalcParserExcepStrEng()
{
    addExcep("HMIDEFEXCEP_OpAlreadyDefined", "Operator already defined: '%itemName'");
    addExcep("HMIDEFEXCEP_OpNameNull", "Operator name cannot be null");
    addExcep("HMIDEFEXCEP_OpNameSpace", "This operator name contains space characters: '%itemName'");
    addExcep("HMIDEFEXCEP_OpNameSyntaxConflict",
             "Operator name '%itemName' conflicts with the syntax element character: '%conflictItemName'.");
    addExcep("HMIDEFEXCEP_OpPrecedence", "Operator: '%itemName'; invalid precedence.");
    addExcep("HMIDEFEXCEP_FuncAlreadyDefined", "Function already defined: '%itemName'");
    addExcep("HMIDEFEXCEP_FuncNameNull", "Function name cannot be null");
    addExcep("HMIDEFEXCEP_FuncNameSpace", "This function name contains space characters: '%itemName'");
    addExcep("HMIDEFEXCEP_FuncNameSyntaxConflict",
             "Function name '%itemName' conflicts with the syntax element character: '%conflictItemName'");
    addExcep("HMIDEFEXCEP_FuncNameOpConflict",
             "Function name '%itemName' conflicts with the operator '%conflictItemName'");
    addExcep("HMIDEFEXCEP_ItemNotFound", "Cannot find the specified item: id = %itemName");
    addExcep("HMIDEFEXCEP_VarAlreadyDefined", "Variable already defined: '%itemName'");
    addExcep("HMIDEFEXCEP_VarNameNull", "Variable name cannot be null");
    addExcep("HMIDEFEXCEP_VarNameSpace", "This variable name contains space characters: '%itemName'");
    addExcep("HMIDEFEXCEP_VarNameOnlyNum",
             "Invalid variable name: '%itemName'.  Cannot be composed only of numbers");
    addExcep("HMIDEFEXCEP_VarNameConstConflict",
             "Variable name '%itemName' conflicts with the constant of the same name.");
    addExcep("HMIDEFEXCEP_VarNameSyntaxConflict",
             "Variable name '%itemName'  conflicts with the syntax element character: '%conflictItemName'");
    addExcep("HMIDEFEXCEP_VarNameDelimConflict",
             "Variable name '%itemName' conflicts with the operator: '%conflictItemName'");
    addExcep("HMIDEFEXCEP_ConstAlreadyDefined", "Constant already defined: '%itemName'");
    addExcep("HMIDEFEXCEP_ConstNameNull", "Constant name cannot be null");
    addExcep("HMIDEFEXCEP_ConstNameSpace", "This constant name contains space characters: '%itemName'");
    addExcep("HMIDEFEXCEP_ConstNameOnlyNum",
             "Invalid constant name: '%itemName'.  Cannot be composed only of numbers.");
    addExcep("HMIDEFEXCEP_ConstNameSyntaxConflict",
             "Constant name '%itemName' conflicts with the syntax element character: '%conflictItemName'");
    addExcep("HMIDEFEXCEP_ConstNameOpConflict",
             "Constant name '%itemName' conflicts with the operator '%conflictItemName'");
    addExcep("HMIDEFEXCEP_ConstNameVarConflict",
             "Constant name '%itemName' conflicts with the variable of the same name");
    // Has three placeholders, while the longest HMIExcepData constructor takes two pairs, so
    // param1 has to be supplied through addParam.
    addExcep("HMIDEFEXCEP_PluginVersion",
             "The plug-in version is incompatible with this library.  Plug-in CLSID = %itemName.  "
             "Requested version: %conflictItemName.  Plug-in version: %param1");
    addExcep("HMIDEFEXCEP_PluginNotFound",
             "The plug-in cannot be found.  Make sure the plug-in is properly registered. CLSID = %itemName");
    addExcep("HMIDEFEXCEP_PluginTypeLibNotFound",
             "The plug-in type lib file cannot be found: '%itemName'.  This file describes the plug-in "
             "interface.");
    addExcep("HMIDEFEXCEP_PluginDefConflict",
             "The plug-in cannot be loaded because of a conflict with an already defined item.  Plug-in "
             "CLSID = %itemName");
    // The data raised for this id in the macro code also carries a "pos" parameter. It has no
    // placeholder here, so a caller reads it with param("pos").
    addExcep("HMIDEFEXCEP_MacroProtoSyntax",
             "The macro prototype syntax is incorrect: '%itemName'. The proper syntax is: macro(arg1, arg2, "
             "arg3...).");
    addExcep("HMIPARSINGEXCEP_InvalidOpSyntax", "Invalid operator syntax: '%itemName'");
    addExcep("HMIPARSINGEXCEP_InvalidFuncSyntax",
             "Invalid function argument syntax. Function name: '%itemName', argument %param1");
    addExcep("HMIPARSINGEXCEP_UnexpectedBeginVarName", "Unexpected begin variable name character");
    addExcep("HMIPARSINGEXCEP_UnexpectedEndVarName", "Unexpected end variable name character");
    addExcep("HMIPARSINGEXCEP_UnexpectedOp", "Unexpected operator");
    addExcep("HMIPARSINGEXCEP_MissingOpenBracket", "Missing opening bracket to macth closing bracket");
    addExcep("HMIPARSINGEXCEP_InvalidArgSeparator", "Invalid use of an argument separator outside a function");
    addExcep("HMIPARSINGEXCEP_MissingCloseBracket", "Missing closing bracket to match opening bracket");
    addExcep("HMIPARSINGEXCEP_OverloadedFuncNotFound", "Invalid number of arguments for function '%itemName'");
    addExcep("HMIPARSINGEXCEP_InvalidSyntax", "Invalid syntax");
    addExcep("HMIPARSINGEXCEP_MissingOp", "Missing operator before: '%itemName'");
    addExcep("HMIPARSINGEXCEP_UndefinedFunc", "Undefined function: '%itemName'");
    addExcep("HMIPARSINGEXCEP_UndefinedVar", "Undefined variable: '%itemName'");
    addExcep("HMIPARSINGEXCEP_UselessArgSeparator", "Invalid use of an argument separator");
    addExcep("HMIPARSINGEXCEP_InternalError", "Internal error");
    addExcep("HMILOCEXCEP_HMICalcParserInfoObjectNotFound",
             "The HMICalcParserInfo COM object cannot be instanciated.\tMake sure it is registered.");
    addExcep("HMILOCEXCEP_InfoFileOpenFailed",
             "Unable to OPEN the library info file: '%itemName'. Make sure the file exists and that the "
             "schema and xml syntax are valids.");
    addExcep("HMILOCEXCEP_InfoFileLoadFailed",
             "Unable to LOAD the library info file: '%itemName'. Make sure no xml attribute is missing.");
    addExcep("HMILOCEXCEP_InfoFileLocaleFailed",
             "Locale information not available for the library info file: '%itemName'.  Locale: "
             "%conflictItemName");
    addExcep("HMILOCEXCEP_InfoFileBadVersion", "The library info file version is incorrect.  File: '%itemName'");
    addExcep("HMIEXCEP_OutOfMemory", "Out of memory");
}

void HMICalcParserExcepStrEng::addExcep(const char *id, const char *msg)
{
    m_exceps.push_back(SExcepInfo{id, msg});
}

std::string HMICalcParserExcepStrEng::format(const HMIExcepData &data)
{
    return m_instance.internalFormat(data);
}

// Replaces "%" plus each parameter's name by its value, in the order the parameters were added:
// itemName "sin" turns "Function already defined: '%itemName'" into "Function already defined:
// 'sin'". A placeholder without a parameter stays in the text, and a null msg counts as empty.
std::string HMICalcParserExcepStrEng::format(const HMIExcepData &data, const char *msg)
{
    std::string text(msg ? msg : "");
    for (unsigned i = 0; i < data.m_nbParams; ++i) {
        const std::string key = std::string("%") + data.m_paramNames[i].c_str();
        HMITools::replaceSubStr(text, key, data.m_paramValues[i].c_str());
    }
    return text;
}

std::string HMICalcParserExcepStrEng::internalFormat(const HMIExcepData &data) const
{
    const char *id = data.m_id.c_str();
    for (const SExcepInfo &entry : m_exceps) {
        if (entry.m_id == id)
            return format(data, entry.m_msg.c_str());
    }
    // An unknown id still gives a text that names it, so hmiThrow can go on and throw.
    return std::string("Unknown exception: ") + id;
}

void hmiThrow(const HMIExcepData &data, const char *file, long line)
{
    const std::string description = HMICalcParserExcepStrEng::format(data);
    // This becomes record 0, so first() and last() return the same data until a catcher adds
    // context.
    throw HMIParserException(line, file, 0, data, description.c_str());
}

// The caught exception is changed in place, so description() gives the new message while first()
// still gives the original error. If it already holds four records, add drops the new one and the
// exception travels on with its former description.
void hmiThrowOn(HMIParserException &caught, const HMIExcepData &data, const char *file, long line)
{
    const std::string description = HMICalcParserExcepStrEng::format(data);
    caught.add(line, file, 0, data, description.c_str());
    // Throws a copy of the exception, with its records included.
    throw caught;
}
