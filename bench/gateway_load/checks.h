// The checks, each starting from a gateway of its own and ending by its deadline: what it found.
#pragma once

#include <chrono>

#include "gateway_load/common.h"
#include "gateway_load/process.h"
#include "gateway_load/report.h"

namespace gateway_load {

// Sends gzip forms of 300, 1024 and 2048 MiB, each cut off at patience() or the deadline. It fails
// unless every reply is 415 with the connection closed, and the peak must stay within 400 MB.
Verdict encodedForms(Gateway& gateway, Clock::time_point deadline);
// The eight threads build their bodies first and meet at a latch, so all eight exchanges start
// together; a 503 is accepted only with Retry-After.
Verdict parallelBodies(Gateway& gateway, Clock::time_point deadline);
// Bodies answered 408 are sent again and reported. The check fails if any reply is not a whole 200
// or if resident memory afterwards exceeds 300 MB.
Verdict sequentialBodies(Gateway& gateway, Clock::time_point deadline);
Verdict sessionAnswers(Gateway& gateway, Clock::time_point deadline);
Verdict slowHeads(Gateway& gateway, Clock::time_point deadline);
Verdict libraryRefusalsOneAtATime(Gateway& gateway, Clock::time_point deadline);
Verdict libraryRefusalsAtOnce(Gateway& gateway, Clock::time_point deadline);
Verdict formTextField(Gateway& gateway, Clock::time_point deadline);
Verdict keepAliveClients(Gateway& gateway, Clock::time_point deadline);
Verdict sessionShapes(Gateway& gateway, Clock::time_point deadline);
// The small requests, at most 150 and one every 100 ms, begin only after both head-only clients
// have sent a first head.
Verdict declaredLengths(Gateway& gateway, Clock::time_point deadline);
Verdict longHeaderLine(Gateway& gateway, Clock::time_point deadline);
Verdict refusedTokenBodies(Gateway& gateway, Clock::time_point deadline);
Verdict recordEscapes(Gateway& gateway, Clock::time_point deadline);
Verdict slowHeadsCrowd(Gateway& gateway, Clock::time_point deadline);
Verdict silentTlsCrowd(Gateway& gateway, Clock::time_point deadline);
Verdict unsentBodiesCrowd(Gateway& gateway, Clock::time_point deadline);
Verdict idleConnections(Gateway& gateway, Clock::time_point deadline);
Verdict keepAliveHeads(Gateway& gateway, Clock::time_point deadline);
Verdict pipelinedHeads(Gateway& gateway, Clock::time_point deadline);
Verdict envelopesAtOnce(Gateway& gateway, Clock::time_point deadline);
Verdict plainBodiesAtOnce(Gateway& gateway, Clock::time_point deadline);
// Time after the body's end is measured only when the whole envelope went out; an earlier reply
// counts as zero.
Verdict refusedEnvelopes(Gateway& gateway, Clock::time_point deadline);
// Relies on the gateway's counts: A and B resume once bytesHeld reaches 8 MiB, or after patience()
// with the check failed.
Verdict fairLine(Gateway& gateway, Clock::time_point deadline);
Verdict slowHolders(Gateway& gateway, Clock::time_point deadline);
Verdict framing(Gateway& gateway, Clock::time_point deadline);
Verdict recordAfterFailedWrite(Gateway& gateway, Clock::time_point deadline);
// Waits for an idle gateway before each of the four cases and stops at the first wait that fails.
Verdict bodyAtLimit(Gateway& gateway, Clock::time_point deadline);
Verdict evictionUnderWay(Gateway& gateway, Clock::time_point deadline);
Verdict compressedPosters(Gateway& gateway, Clock::time_point deadline);
Verdict recordHeads(Gateway& gateway, Clock::time_point deadline);
Verdict unreadReplies(Gateway& gateway, Clock::time_point deadline);
Verdict pausedBrotli(Gateway& gateway, Clock::time_point deadline);
// Fails at once without a record file, since the marked text is searched for there.
Verdict refusedForm(Gateway& gateway, Clock::time_point deadline);
Verdict httpEdges(Gateway& gateway, Clock::time_point deadline);
// Fails unless all 281 lengths (20 to 300) were sent for each shape.
Verdict multibyteEndings(Gateway& gateway, Clock::time_point deadline);
Verdict unreadRepliesRecorded(Gateway& gateway, Clock::time_point deadline);
Verdict recordedInTurn(Gateway& gateway, Clock::time_point deadline);
Verdict cutBrotliCrowd(Gateway& gateway, Clock::time_point deadline);
Verdict uploadsAtOnce(Gateway& gateway, Clock::time_point deadline);
Verdict closedWhileDelayed(Gateway& gateway, Clock::time_point deadline);
Verdict stopWithLineQueued(Gateway& gateway, Clock::time_point deadline);
Verdict recordedBodies(Gateway& gateway, Clock::time_point deadline);

}  // namespace gateway_load
