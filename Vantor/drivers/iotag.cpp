#include "Vantor/drivers/iotag.h"

IOTag::IOTag(QObject *parent) : QObject(parent) {}

IOTag::~IOTag() = default;
