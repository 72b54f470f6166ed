#include "shapes/hmi/hmirotaterefshape.h"

CHMIRotateRefShape::CHMIRotateRefShape() = default;

CHMIRotateRefShape::~CHMIRotateRefShape() = default;

void CHMIRotateRefShape::AssignOwn(const CGVDrawShape& src)
{
    if (src.IsA(&CreateType))
        m_nTimerPeriod = static_cast<const CHMIRotateRefShape&>(src).m_nTimerPeriod;
}
