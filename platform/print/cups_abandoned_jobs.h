// The CUPS jobs the driver abandoned without reaching their server to cancel them, kept in win.ini
// per server until the server answers again.
#pragma once

#include <functional>
#include <string>

namespace print {

void RememberAbandonedJob(const std::string& server, int job);
// True when jobs are remembered for any server.
bool AnyAbandonedJobs();
// Calls cancel for each job remembered for `server`; a job it returns true for is forgotten.
void CancelAbandonedJobs(const std::string& server, const std::function<bool(int job)>& cancel);

}  // namespace print
