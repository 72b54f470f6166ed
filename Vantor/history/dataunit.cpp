#include "Vantor/history/dataunit.h"

CDataUnit::~CDataUnit() = default;
