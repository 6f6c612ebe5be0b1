// Everything of the reactive layer in one include, for game sources.
#pragma once

#include "engine/React/ObjectPool.h"
#include "engine/React/ObjectStreams.h"
#include "engine/React/Observable.h"
#include "engine/React/ReactiveValue.h"
#include "engine/React/Streams.h"
#include "engine/React/Subject.h"
#include "engine/React/Subscription.h"
#include "engine/React/Unit.h"
