// One include for the whole utility library.
#pragma once

#include "utilities/animation/CurvedAnimation.h"
#include "utilities/events/GameEvent.h"
#include "utilities/pool/IPoolable.h"
#include "utilities/pool/InterfacePool.h"
#include "utilities/pool/ParticlePool.h"
#include "utilities/pool/Pool.h"
#include "utilities/pool/PoolBase.h"
#include "utilities/pool/PoolContainer.h"
#include "utilities/pool/PoolItemView.h"
#include "utilities/pool/PoolManager.h"
#include "utilities/pool/PooledObject.h"
#include "utilities/pool/SOContainer.h"
#include "utilities/pool/TransformPool.h"
#include "utilities/random/RandomFloatRange.h"
#include "utilities/random/RandomIntRange.h"
#include "utilities/time/Timer.h"
