/*
 * Builds the client's outgoing records and passes them through SendToServer to CNetworkManager,
 * which encodes and sends them. Nothing is kept or queued here, so a message dropped for want of a
 * connection is not sent again later. Login and MatchStart also add values of their own, the
 * country and the stadium; the other senders use just their arguments, if they have any.
 */
#include "match/online/CNetworkSendMsg.h"

#include "core/GlobalData.h"
#include "core/LogExtension.h"
#include "core/TibUtil.h"
#include "match/net/NetMessages.h"
#include "match/online/CNetworkManager.h"

namespace {

using namespace match::net;

// The record type carries its own message id in kType, so a sender can't pair a record with the
// wrong id. Without a manager the message is dropped.
template <class T>
void SendToServer(T message) {
    if (auto* network = CNetworkManager::Instance()) network->Send(T::kType, std::move(message));
}

}  // namespace

void CNetworkSendMsg::Login(const std::string& teamName, const std::string& playerId, int trophy, int teamLV,
                            int playCount, int ContinueWinCount, int ContinueLoseCount,
                            const std::string& playerSessionId,
                            const std::vector<TacticCard>& TacticCardDeck) {
    CSLogin login;
    login.PlayerSessionID = playerSessionId;
    login.PlayerID = playerId;
    login.TeamName = teamName;
    login.Country = TibUtil::GetCountry();
    login.TeamLv = teamLV;
    // The trophy count goes out as the ELO; a player with 350 trophies logs in with ELO 350.
    login.ELO = trophy;
    login.PlayCount = playCount;
    login.ContinueWinCount = ContinueWinCount;
    login.ContinueLoseCount = ContinueLoseCount;
    login.TacticCardDeck = TacticCardDeck;

    LogExtension::Log(login.TeamName, "SendData_TeamName");
    LogExtension::Log(login.PlayerID, "SendData_PlayerID");
    LogExtension::Log(login.TeamLv, "SendData_TeamLv");
    LogExtension::Log(login.ELO, "SendData_ELO");
    LogExtension::Log(login.PlayCount, "SendData_PlayCount");
    LogExtension::Log(login.ContinueWinCount, "SendData_ContinueWinCount");
    LogExtension::Log(login.ContinueLoseCount, "SendData_ContinueLoseCount");
    LogExtension::Log(login.Country, "SendData_Country");
    // Numbered from 0 in deck order, so the third card is logged as Card_2_Name.
    for (std::size_t i = 0; i < login.TacticCardDeck.size(); ++i)
        LogExtension::Log(login.TacticCardDeck[i].Name, "Card_" + std::to_string(i) + "_Name");
    // Comes after the logging, because the move leaves the record's strings and deck unusable.
    SendToServer(std::move(login));
}

void CNetworkSendMsg::MatchStart() {
    CSMatchStart start;
    // Without GlobalData the request still goes out, with the record's default stadium index.
    if (auto* data = GlobalData::Instance()) start.StadiumIndex = data->Stadium();
    SendToServer(std::move(start));
}

void CNetworkSendMsg::TurnReady() {
    SendToServer(CSTurnReady{});
}

void CNetworkSendMsg::Play(const TacticCard& tacticCard) {
    CSPlay play;
    play.UseTacticCard = tacticCard;
    SendToServer(std::move(play));
}

void CNetworkSendMsg::Chat(int emoticonIndex) {
    CSChat chat;
    chat.EmoticonIndex = emoticonIndex;
    SendToServer(std::move(chat));
}

void CNetworkSendMsg::Rematch() {
    SendToServer(CSRematchRequest{});
}

void CNetworkSendMsg::RematchReady() {
    SendToServer(CSRematchReady{});
}

void CNetworkSendMsg::ExtraHomeplateReward() {
    SendToServer(CSExtraHomeplateReward{});
}
