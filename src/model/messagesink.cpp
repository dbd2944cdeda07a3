#include "model/messagesink.h"
