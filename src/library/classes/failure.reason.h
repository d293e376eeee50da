#pragma once

// The reason a piece of work ended with an exception, for a message to the user: "yetersiz bellek"
// when memory ran out, else the exception's own text. An exception of a QtConcurrent worker, which
// comes back wrapped, is read from the one inside.
//
//   try {
//       result = co_await QtConcurrent::run(work);
//   } catch (...) {
//       show(u"Dosya okunamadı: "_s + failureReason(std::current_exception()));
//   }

#include <QString>

#include <exception>

QString failureReason(std::exception_ptr failure);
