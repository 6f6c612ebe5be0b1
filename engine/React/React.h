// Everything of the reactive layer in one include, for game sources (object-bound streams and pools live in Core).
#pragma once

#include "engine/React/Observable.h"
#include "engine/React/ReactiveValue.h"
#include "engine/React/Streams.h"
#include "engine/React/Subject.h"
#include "engine/React/Subscription.h"
#include "engine/React/Unit.h"
